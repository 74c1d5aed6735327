/*
 * Drives the window manager through ticks, touches and bus broadcasts and checks what it sends and
 * which windows it lists. The fixture adds a spy handler that records banner positions, sounds and
 * idle notices, and it counts calls to two static hooks. Time advances only through explicit ticks
 * in milliseconds, so thresholds can be hit exactly. The last tests change the window list from
 * inside a broadcast or a tick, where the walk over the list has to cope with windows joining and
 * leaving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgId.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "core/ui/WindowManager.h"
#include "core/ui/WindowTestFixture.h"
#include "engine/ui/GComponent.h"

using core::IMsg;
using core::IMsgResult;
using core::MsgId;
using test::TestWindow;

namespace {

// A window without a component: only its shown flag and banner wish.
class FakeWindow : public core::IWindow, public core::IAdsPosProvider {
public:
    FakeWindow(uint8_t ads, bool shown) : ads_(ads), shown_(shown) {}
    bool IsShown() const override { return shown_; }
    std::shared_ptr<engine::ui::GComponent> Component() const override { return nullptr; }
    void RefreshCoin(int32_t) override {}
    void OnLanguageChanged() override {}
    uint8_t AdsPos() const override { return ads_; }

private:
    uint8_t ads_;
    bool shown_;
};

class WindowManagerTest : public test::WindowFixture {
protected:
    // The base set-up comes first, because it provides the bus on which the spy then listens.
    void SetUp() override {
        WindowFixture::SetUp();
        auto& spy = AddHandler();
        for (MsgId id : {MsgId::AdsPos, MsgId::NoClicksForLongTime, MsgId::PlayClipSound}) {
            // The captured id selects the payload type, so each cast matches the message it was
            // registered for. Returning null leaves the result of the message to other handlers.
            spy.Listen(id, [this, id](IMsg& msg) -> IMsgResult* {
                if (id == MsgId::AdsPos) {
                    adsPos_.push_back(static_cast<core::MsgInt&>(msg).value);
                } else if (id == MsgId::PlayClipSound) {
                    clips_.push_back(static_cast<core::MsgString&>(msg).text);
                } else {
                    ++idleNotices_;
                }
                return nullptr;
            });
        }
        // These hooks are static and capture this fixture, so they must be set anew for each test
        // and not outlive it.
        core::WindowManager::TouchAfterIdle = [this] { ++guideHides_; };
        core::WindowManager::ContainerClicked = [this] { ++containerClicks_; };
    }

    std::vector<int> adsPos_;
    std::vector<std::string> clips_;
    int idleNotices_ = 0;
    int guideHides_ = 0;
    int containerClicks_ = 0;
};

TEST_F(WindowManagerTest, TheBannerWindowIsTheTopmostShownWindowWithAWish) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, bool>> windows;  // bottom first: wish, shown
        std::vector<int> sent;
    };
    // A shown window with 255 is passed over in favour of a lower shown one, while 0 counts as a
    // wish like any other. In the last case with windows, C is skipped for its 255 and B for being
    // hidden, so A sends 4. When no window is shown, the bottom one decides.
    const std::vector<Case> cases = {
        {"A 4 shown, B 255 shown", {{4, true}, {255, true}}, {4}},
        {"A 4 shown, B 255 hidden", {{4, true}, {255, false}}, {4}},
        {"only B 255", {{255, true}}, {255}},
        {"A 4 shown, B 0 shown", {{4, true}, {0, true}}, {0}},
        {"A 6 hidden, B 0 hidden: the bottom one", {{6, false}, {0, false}}, {6}},
        {"A 4, B 6 hidden, C 255", {{4, true}, {6, false}, {255, true}}, {4}},
        {"no window", {}, {}},
    };
    // Managers stay on the bus for the whole run, as in the game: keep them alive.
    std::vector<std::unique_ptr<core::WindowManager>> managers;
    for (const auto& c : cases) {
        auto& wm = managers.emplace_back(core::MsgHandler::Create<core::WindowManager>());
        wm->Init();
        std::vector<std::unique_ptr<FakeWindow>> windows;
        for (auto [ads, shown] : c.windows) {
            windows.push_back(std::make_unique<FakeWindow>(ads, shown));
            wm->AddWindow(*windows.back());
        }
        adsPos_.clear();
        // 60 + 40 makes exactly 100 and sends nothing; the next 1 makes 101 and sends.
        wm->Tick(60.0f);
        wm->Tick(40.0f);  // 100 ms: not more than 100 yet
        EXPECT_TRUE(adsPos_.empty()) << c.what;
        wm->Tick(1.0f);
        EXPECT_EQ(adsPos_, c.sent) << c.what;
        wm->Tick(100.0f);  // the count started over at 0
        EXPECT_EQ(adsPos_, c.sent) << c.what;
        wm->Tick(1.0f);
        // The position is sent again although it has not changed, so a case that sends once per
        // period has two entries by now, and the empty case still has none.
        EXPECT_EQ(adsPos_.size(), 2 * c.sent.size()) << c.what;
    }
}

TEST_F(WindowManagerTest, ThirtySecondsWithoutATouchNoticeThenEvery2200Ms) {
    // 300 ticks of 100 ms make exactly 30000 ms, and the extra 1 ms after them brings the first
    // notice.
    for (int i = 0; i < 300; ++i) {
        manager_->Tick(100.0f);
    }
    EXPECT_EQ(idleNotices_, 0);  // exactly 30000 is not past it
    manager_->Tick(1.0f);
    EXPECT_EQ(idleNotices_, 1);
    EXPECT_TRUE(manager_->IdleFired());
    // 21 ticks add 2100 ms, just short of the repeat interval; the one after them completes 2200.
    for (int i = 0; i < 21; ++i) {
        manager_->Tick(100.0f);
    }
    EXPECT_EQ(idleNotices_, 1);
    manager_->Tick(100.0f);  // 2200 ms after the first
    EXPECT_EQ(idleNotices_, 2);

    // A touch on a window stops it and hides the guide's pointer, once.
    TestWindow wnd("BareWnd");
    wnd.Open();
    TapOn(*wnd.BottomPanel()->GetChild("_CloseBtn"));
    EXPECT_EQ(guideHides_, 1);
    EXPECT_FALSE(manager_->IdleFired());
    EXPECT_FLOAT_EQ(manager_->IdleMs(), 0.0f);
    // 10000 ms pass here. Had the touch left the idle state on, notices every 2200 ms would have
    // added four; from zero, the 30000 ms limit is still far off.
    for (int i = 0; i < 100; ++i) {
        manager_->Tick(100.0f);
    }
    EXPECT_EQ(idleNotices_, 2);
    // The idle state is already off, so this touch has nothing to end and the hide hook is not
    // called again.
    Root().HandlePointer({engine::PointerEvent::Type::Down, {10.0f, 10.0f}});
    Root().HandlePointer({engine::PointerEvent::Type::Up, {10.0f, 10.0f}});
    EXPECT_EQ(guideHides_, 1);
}

TEST_F(WindowManagerTest, ClicksInsideAWindowPlayTheClickSoundAndMarkTheTouch) {
    TestWindow wnd("PopWnd");
    wnd.Open();
    EXPECT_EQ(containerClicks_, 0);
    TapOn(*wnd.BottomPanel()->GetChild("_OkBtn"));
    EXPECT_EQ(clips_, (std::vector<std::string>{"通用-点击（界面）"}));
    EXPECT_EQ(containerClicks_, 1);

    // A click on the bare container (made opaque here) is only a touch.
    wnd.Hide();
    manager_->Container()->SetOpaque(true);
    Root().HandlePointer({engine::PointerEvent::Type::Down, {10.0f, 10.0f}});
    Root().HandlePointer({engine::PointerEvent::Type::Up, {10.0f, 10.0f}});
    EXPECT_EQ(clips_.size(), 1u);
    EXPECT_EQ(containerClicks_, 2);
}

TEST_F(WindowManagerTest, BroadcastsReachWindowsOpenedFromInsideThem) {
    TestWindow second("BareWnd");
    struct Opener : TestWindow {
        using TestWindow::TestWindow;
        TestWindow* other = nullptr;
        int coins = -1;
        // Opening the other window here makes the list grow while the broadcast is walking it.
        void OnRefreshCoin(int32_t c) override {
            coins = c;
            if (!other->IsOpen()) {
                other->Open();
            }
        }
        // The reverse case: destroying the other window shrinks the list during the walk.
        void OnLanguageChanged() override {
            TestWindow::OnLanguageChanged();
            other->Destroy();
        }
    } first("BareWnd");
    first.other = &second;
    first.Open();
    // Taken as a baseline, so that any language call made while opening does not count towards the
    // broadcast.
    int langBefore = first.languageChanges;

    IMsgResult* r = core::MsgSender::SendInt(MsgId::RefashCoin, 250);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(first.coins, 250);
    EXPECT_EQ(manager_->Windows().size(), 2u);

    r = core::MsgSender::SendNil(MsgId::ChangeLge);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(first.languageChanges, langBefore + 1);
    EXPECT_EQ(manager_->Windows(), (std::vector<core::IWindow*>{&first}));
}

TEST_F(WindowManagerTest, TheTickWalksTheListAsItChanges) {
    TestWindow a("BareWnd");
    TestWindow b("BareWnd");
    TestWindow c("BareWnd");
    // The guard keeps c from being opened a second time on the later tick.
    a.onTick = [&](float) {
        if (!c.IsOpen()) {
            c.Open();  // joins the list's end during the walk
        }
    };
    // The component has no transitions, so closing destroys the window within this same tick.
    b.onTick = [&](float) { b.Close(); };
    a.Open();
    b.Open();
    // The list goes from a, b to a, b, c while a ticks, then to a, c while b ticks. The walk moves
    // on to the third slot, which is now empty, and ends.
    manager_->Tick(16.0f);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 1);
    EXPECT_EQ(b.destroyed, 1);
    EXPECT_EQ(manager_->Windows(), (std::vector<core::IWindow*>{&a, &c}));
    // b left at the slot c moved into, so c waits for the next walk.
    EXPECT_EQ(c.ticks, 0);
    manager_->Tick(16.0f);
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(c.ticks, 1);
}

TEST_F(WindowManagerTest, AWindowThatGoesAwayLeavesTheList) {
    {
        TestWindow temp("BareWnd");
        temp.Open();
        EXPECT_EQ(manager_->Windows().size(), 1u);
    }
    EXPECT_TRUE(manager_->Windows().empty());
    EXPECT_EQ(manager_->Container()->NumChildren(), 0);
    // 200 ms is past the 100 ms banner period, so the manager looks through its list once more; an
    // entry left by the destroyed window would be used here.
    manager_->Tick(200.0f);
}

}  // namespace
