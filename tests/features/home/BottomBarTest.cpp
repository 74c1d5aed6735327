/*
 * Runs the bottom tab bar on a real UI root and checks which window messages a tap sends, which
 * tab becomes current and when the red dot shows. Touch sends a finger through the root as a
 * player would, while OnTouchAt and Select call the bar directly. Sent and Pages then give the
 * results: the messages in order, and the page each tab displays. The spy exists before a test
 * builds its bar, so messages from the constructor would be recorded too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/AppParam.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstInt.h"
#include "core/data/Localization.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "features/home/BottomBar.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::MsgId;
using features::BottomBar;

// The shipped bar on the UI root of a 1080 × 1920 screen, a task list that answers
// how many rewards wait, and a spy on the windows' messages.
class TabBar : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // The bar works out the tab from this width, so it has to match the root's screen: 1080 ÷
        // 5 gives tabs of 216 pixels.
        core::AppParam::ScreenWidth = 1080;
        engine::ui::GRoot::Inst().SetScreenSize(1080, 1920);
        engine::ui::GRoot::Inst().SetContentScaleFactor(720, 1280);
        ASSERT_NE(engine::ui::UIPackage::AddPackage("UI/Brella"), nullptr);
        com_ = std::dynamic_pointer_cast<engine::ui::GComponent>(
            engine::ui::UIPackage::CreateObject("Brella", "BottomBar"));
        ASSERT_NE(com_, nullptr);
        engine::ui::GRoot::Inst().AddChild(com_);
        // The number is read anew at each request, so a test can change taskRewards_ and the next
        // question gets the new value.
        AddHandler().Listen(MsgId::GetTaskRed,
                            [this](core::IMsg&) { return core::MsgRstInt::Get(taskRewards_); });
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        for (MsgId id : {MsgId::OpenShop, MsgId::OpenMain, MsgId::OpenTaskWnd, MsgId::OpenPhb,
                         MsgId::HideShop, MsgId::HideMain, MsgId::HideTaskWnd, MsgId::ClosePhb}) {
            spy_->Watch(id);
        }
    }
    void TearDown() override {
        spy_.reset();
        BusFixture::TearDown();
    }

    std::vector<MsgId> Sent() const {
        std::vector<MsgId> ids;
        for (const auto& seen : spy_->All()) {
            ids.push_back(seen.id);
        }
        return ids;
    }
    // Each tab has its own _Model controller, and all five are set to the index of the current
    // tab. A right state is therefore five equal numbers, not one tab marked and four unmarked.
    std::vector<int32_t> Pages() const {
        std::vector<int32_t> pages;
        for (const char* name : BottomBar::kTabNames) {
            pages.push_back(
                com_->GetChildAs<engine::ui::GComponent>(name)->GetController("_Model")->SelectedIndex());
        }
        return pages;
    }
    // A finger down on the bar at x (screen pixels).
    static void Touch(float x) {
        engine::ui::GRoot::Inst().HandlePointer({engine::PointerEvent::Type::Down, {x, 90.0f}});
        engine::ui::GRoot::Inst().HandlePointer({engine::PointerEvent::Type::Up, {x, 90.0f}});
    }

    std::shared_ptr<engine::ui::GComponent> com_;
    std::unique_ptr<test::BusSpy> spy_;
    int32_t taskRewards_ = 0;
};

TEST_F(TabBar, TheTitlesAreLocalizedAndTheOtherGamesIconIsNotGrey) {
    BottomBar bar(com_, BottomBar::kHome);
    // Names and title keys are matched by index, so the two arrays must stay in the same order.
    for (size_t i = 0; i < BottomBar::kTabNames.size(); ++i) {
        auto tab = com_->GetChildAs<engine::ui::GComponent>(BottomBar::kTabNames[i]);
        EXPECT_EQ(tab->GetChild("title")->Text(),
                  core::Localization::Get(BottomBar::kTitleKeys[i]).value_or("?"))
            << BottomBar::kTabNames[i];
    }
    EXPECT_FALSE(com_->GetChildByPath("_OtherGameBtn._HomeSmail")->Grayed());
    EXPECT_EQ(bar.Current(), BottomBar::kHome);
}

TEST_F(TabBar, TheTabComesFromTheTouchAndTheScreenWidthAndIsAlwaysATab) {
    // The width is divided by 5 in whole pixels and the result is held between 0 and 4. 650 ÷ 216
    // is just over 3, so tab 3; 215.9 is still tab 0 and 216 is tab 1. A width of 4 makes a tab 0
    // pixels wide, which must not be divided by; the answer is tab 0.
    const struct {
        float x;
        int32_t width;
        int32_t tab;
    } cases[] = {
        {650.0f, 1080, 3},
        {0.0f, 1080, 0},
        {215.9f, 1080, 0},
        {216.0f, 1080, 1},
        {1079.0f, 1080, 4},
        // 1083 ÷ 5 = 216 leaves three pixels past the fifth tab: still the fifth.
        {1082.0f, 1083, 4},
        {5000.0f, 1080, 4},
        {-3.0f, 1080, 0},
        {2.0f, 4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BottomBar::TabAt(c.x, c.width), c.tab) << c.x << " of " << c.width;
    }
}

TEST_F(TabBar, FromHomeATapOnTasksOpensTheTaskWindowThenHidesTheHomeScreen) {
    BottomBar bar(com_, BottomBar::kHome);
    Touch(650.0f);
    // The new window opens before the old one hides, and the order is part of the check.
    EXPECT_EQ(Sent(), (std::vector<MsgId>{MsgId::OpenTaskWnd, MsgId::HideMain}));
    EXPECT_EQ(bar.Current(), BottomBar::kTasks);
    EXPECT_EQ(Pages(), (std::vector<int32_t>(5, BottomBar::kTasks)));

    // Each tab opens its window and hides the one before.
    spy_->Clear();
    // With tabs of 216 pixels, 100 is tab 0, 1000 is tab 4 and 500 is tab 2: shop, ranking, home.
    // The spy was cleared, so the list below starts from the task tab.
    bar.OnTouchAt(100.0f);
    bar.OnTouchAt(1000.0f);
    bar.OnTouchAt(500.0f);
    EXPECT_EQ(Sent(), (std::vector<MsgId>{MsgId::OpenShop, MsgId::HideTaskWnd, MsgId::OpenPhb,
                                          MsgId::HideShop, MsgId::OpenMain, MsgId::ClosePhb}));
}

TEST_F(TabBar, ATapOnTheCurrentTabOnlyRefreshesTheRedDot) {
    BottomBar bar(com_, BottomBar::kTasks);
    EXPECT_FALSE(bar.RedDotShown());
    taskRewards_ = 2;
    // 700 falls in tab 3, which is already current. The bar asks again how many rewards wait and
    // shows the dot for 2, hides it for 0, and sends none of the watched window messages.
    bar.OnTouchAt(700.0f);
    EXPECT_TRUE(bar.RedDotShown());
    EXPECT_TRUE(Sent().empty());
    taskRewards_ = 0;
    bar.OnTouchAt(700.0f);
    EXPECT_FALSE(bar.RedDotShown());
    EXPECT_EQ(bar.Current(), BottomBar::kTasks);
}

TEST_F(TabBar, TheOtherGamesTabOnlyPopsANote) {
    BottomBar bar(com_, BottomBar::kShop);
    // Selecting the tab that is already current sends nothing either, as the empty list below
    // confirms.
    bar.Select(BottomBar::kShop);
    const int before = engine::ui::GRoot::Inst().NumChildren();
    // 300 falls in tab 1. This tab never becomes current: the shop stays selected on all five
    // pages, and the note is added to the root as its last child.
    Touch(300.0f);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(bar.Current(), BottomBar::kShop);
    EXPECT_EQ(Pages(), (std::vector<int32_t>(5, BottomBar::kShop)));
    ASSERT_EQ(engine::ui::GRoot::Inst().NumChildren(), before + 1);
    auto pop = std::dynamic_pointer_cast<engine::ui::GComponent>(engine::ui::GRoot::Inst().Children().back());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->GetChild("title1")->Text(), core::Localization::Get(BottomBar::kClosedKey).value_or("?"));
}

TEST_F(TabBar, ATabOutsideTheBarIsTheNearestTab) {
    // There are five tabs, 0 to 4, so 7 becomes 4 in the constructor and -2 becomes 0 in Select.
    BottomBar bar(com_, 7);
    EXPECT_EQ(bar.Current(), BottomBar::kRank);
    bar.Select(-2);
    EXPECT_EQ(bar.Current(), BottomBar::kShop);
}

}  // namespace
