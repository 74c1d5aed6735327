/*
 * Drives the rating request, the store visit, sharing and the channel link by bus messages in a
 * booted game. The results are judged by the calls the host received, the window that shows and
 * what reached the preference store. SetUp builds a harness for the test, and a test that needs
 * another launch destroys it and calls Start again. Time has to run between a message and a check
 * on a window, since windows open and close over several steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/sdk/ScriptedHost.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "features/social/GoodMgr.h"
#include "features/social/ShareMgr.h"
#include "features/tasks/TaskMgr.h"
#include "services/host/AndroidUtils.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::GoodMgr;

constexpr const char* kAds = services::AndroidUtils::kAdsClass;

// An argument that is missing or not a string comes back empty, so a wrong call fails the test's
// comparison instead of throwing.
std::string Arg(const engine::sdk::HostCall& call, size_t index) {
    const std::string* text =
        index < call.args.size() ? std::get_if<std::string>(&call.args[index]) : nullptr;
    return text != nullptr ? *text : std::string();
}

// The marker tells a child that does not exist from one whose text is empty.
std::string TextOf(const core::BaseWindow& wnd, const char* path) {
    auto com = wnd.Component();
    auto obj = com != nullptr ? com->GetChildByPath(path) : nullptr;
    return obj != nullptr ? obj->Text() : "<missing>";
}

// The booted game in English with its game managers.
class SocialFlow : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // The harness is built unbooted so that the key can be put in the store before Boot, as if an
    // earlier launch had left it there.
    void Start(bool openedStore = false) {
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        if (openedStore) {
            h_->Store().SetInt(GoodMgr::kOpenedStoreKey, 1);
        }
        h_->Boot();
        ASSERT_TRUE(h_->StepUntil([this] { return Good() != nullptr; }, 900));
        h_->Step();
    }
    // StepUntil polls this while the game boots, when there may be no registry yet; Share and
    // TaskProgress skip that check and need a finished Start.
    GoodMgr* Good() const { return h_->Registry() != nullptr ? h_->Registry()->Find<GoodMgr>() : nullptr; }
    features::ShareMgr* Share() const { return h_->Registry()->Find<features::ShareMgr>(); }
    bool RatingShown() const { return Good()->Window() != nullptr && Good()->Window()->IsShown(); }
    int32_t TaskProgress(core::TaskType type) const {
        for (const core::TaskData& t : h_->Registry()->Find<features::TaskMgr>()->Data()->tasks) {
            if (t.Data.bType == static_cast<int32_t>(type)) {
                return t.Progress;
            }
        }
        // No row of that kind gives -1, which no expected progress matches, while a row not yet
        // begun gives its own count.
        return -1;
    }
    std::shared_ptr<engine::ui::GButton> Star(int k) const {
        return Good()->Window()->Component()->GetChildAs<engine::ui::GButton>(std::to_string(k));
    }
    // Sends 1, the forced request, so the window opens without the six minutes of play.
    void OpenRating() {
        EXPECT_EQ(MsgSender::SendInt(MsgId::OpenGoodWnd, 1)->AsInt(), 1);
        h_->RunFor(0.5);
        ASSERT_TRUE(RatingShown());
    }

    std::unique_ptr<test::Harness> h_;
};

TEST_F(SocialFlow, AnUnforcedRatingRequestWaitsForSixMinutesOfPlayAndStopsAfterTheStore) {
    EXPECT_FALSE(MsgSender::SendNil(MsgId::CanReview)->AsBool());
    // The answer is 1 although no window opens, so the test has to look at the window itself.
    EXPECT_EQ(MsgSender::SendInt(MsgId::OpenGoodWnd, 0)->AsInt(), 1);
    h_->RunFor(0.3);
    EXPECT_FALSE(RatingShown()) << "not yet played six minutes";

    // Ticked play time, not the wall clock: 359.9 s then a little more.
    Good()->Tick(GoodMgr::kMinPlayMs - Good()->PlayMs());
    MsgSender::SendInt(MsgId::OpenGoodWnd, 0);
    h_->RunFor(0.3);
    EXPECT_FALSE(RatingShown()) << "six minutes exactly is not past them";
    // The tick before brought play time exactly to the limit; one millisecond more passes it,
    // which pins the comparison as strictly greater.
    Good()->Tick(1.0f);
    MsgSender::SendInt(MsgId::OpenGoodWnd, 0);
    h_->RunFor(0.5);
    EXPECT_TRUE(RatingShown());
    // Closed here so that the later check for no window cannot be met by this one still showing.
    Good()->Window()->Close();
    h_->RunFor(1.0);

    MsgSender::SendNil(MsgId::SendGood);
    EXPECT_TRUE(MsgSender::SendNil(MsgId::CanReview)->AsBool());
    EXPECT_EQ(h_->Host().CallsOf(kAds, "JumpAppStore").size(), 1u);
    const float played = Good()->PlayMs();
    Good()->Tick(5000.0f);
    EXPECT_EQ(Good()->PlayMs(), played) << "play time stops counting once reviewed";
    MsgSender::SendInt(MsgId::OpenGoodWnd, 0);
    h_->RunFor(0.3);
    EXPECT_FALSE(RatingShown());
    MsgSender::SendInt(MsgId::OpenGoodWnd, 1);
    h_->RunFor(0.5);
    EXPECT_TRUE(RatingShown()) << "the forced request opens whatever the state";
}

TEST_F(SocialFlow, TheStoreVisitIsRememberedAcrossLaunches) {
    MsgSender::SendNil(MsgId::SendGood);
    // Writes the cached preferences through to the store, which the next line reads directly.
    core::PlayerPrefsMgr::FlushNow();
    EXPECT_EQ(h_->Store().GetInt(GoodMgr::kOpenedStoreKey, 0), 1);
    // make_unique in Start builds the new harness before the assignment drops the old one, so
    // without this reset two would exist at once.
    h_.reset();
    Start(true);
    EXPECT_TRUE(Good()->Reviewed());
    EXPECT_TRUE(MsgSender::SendNil(MsgId::CanReview)->AsBool());
    Good()->Tick(GoodMgr::kMinPlayMs * 2);
    MsgSender::SendInt(MsgId::OpenGoodWnd, 0);
    h_->RunFor(0.3);
    // Null is stricter than hidden: the unforced request did not even create the window.
    EXPECT_EQ(Good()->Window(), nullptr);
}

TEST_F(SocialFlow, FourOrFiveStarsOpenTheStoreAndFewerOnlyClose) {
    struct Case {
        int stars;
        bool store;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        h_.reset();
        Start();
        OpenRating();
        EXPECT_EQ(TextOf(*Good()->Window(), "_BtmPanel.title"), "Rate Us!");
        EXPECT_EQ(TextOf(*Good()->Window(), "_DescLab"),
                  "If you enjoy our game,\nplease give us a good rating!");
        std::vector<std::shared_ptr<engine::ui::GButton>> stars;
        for (int k = 1; k <= 5; ++k) {
            stars.push_back(Star(k));
            ASSERT_NE(stars.back(), nullptr) << k;
        }
        // Stars are numbered from 1 and the vector from 0. A click on star 3 must select 1, 2 and
        // 3 and leave 4 and 5 unselected, checked before the game steps on.
        stars[static_cast<size_t>(c.stars) - 1]->FireClick();
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(stars[static_cast<size_t>(k) - 1]->Selected(), k <= c.stars) << k;
        }
        h_->RunFor(1.0);
        EXPECT_FALSE(RatingShown());
        // The harness is new for each case, so the count is 1 for four stars and again 1 for five,
        // not a running total.
        EXPECT_EQ(h_->Host().CallsOf(kAds, "JumpAppStore").size(), c.store ? 1u : 0u);
        EXPECT_EQ(MsgSender::SendNil(MsgId::CanReview)->AsBool(), c.store);
        core::PlayerPrefsMgr::FlushNow();
        EXPECT_EQ(h_->Store().GetInt(GoodMgr::kOpenedStoreKey, 0), c.store ? 1 : 0);
    }
}

TEST_F(SocialFlow, SharingCopiesTheTextAndCountsTheDailyShareEachTime) {
    EXPECT_EQ(MsgSender::SendNil(MsgId::OnShare)->AsInt(), 1);
    EXPECT_EQ(MsgSender::SendNil(MsgId::OnShare)->AsInt(), 1);
    const auto copies = h_->Host().CallsOf(kAds, "copyTextToClipboard");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Arg(copies[0], 1), "Share");
    EXPECT_EQ(Arg(copies[0], 2), "They say only an IQ of 130 can reach this level!");
    EXPECT_EQ(TaskProgress(core::TaskType::Daily_Share), 1)
        << "the daily task stops at its target of the day";
}

TEST_F(SocialFlow, TheVideoChannelOpensAndCountsItsTask) {
    h_->Spy().Watch(MsgId::UmengLog);
    // This message has no answer object, unlike OnShare, so the result must not be dereferenced.
    EXPECT_EQ(MsgSender::SendNil(MsgId::OnYoutube), nullptr);
    const auto jumps = h_->Host().CallsOf(kAds, "JumpYoutubeURL");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(Arg(jumps[0], 1), features::ShareMgr::kChannelHandle);
    EXPECT_EQ(TaskProgress(core::TaskType::Youtube), 1);
    ASSERT_EQ(h_->Spy().Count(MsgId::UmengLog), 1);
    EXPECT_EQ(h_->Spy().All().back().text, "youtube");
    EXPECT_EQ(h_->Spy().All().back().text2, "任务点击跳转YOUTUBE");
}

TEST_F(SocialFlow, TheInvitationSharesAndCloses) {
    EXPECT_EQ(MsgSender::SendNil(MsgId::OpenShareFriend)->AsInt(), 1);
    h_->RunFor(0.5);
    features::ShareFriendWnd* wnd = Share()->Window();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->IsShown());
    EXPECT_EQ(TextOf(*wnd, "_BtmPanel.title"), "Play with Friends!");
    EXPECT_EQ(TextOf(*wnd, "_ShareBtn"), "Share Now!");
    EXPECT_EQ(TextOf(*wnd, "_DescLab2"), "This is a great game!");
    auto share = wnd->Component()->GetChildAs<engine::ui::GButton>("_ShareBtn");
    // Both clicks come before the game steps again, so the second reaches a window that has not
    // had time to go away; it must not share twice.
    share->FireClick();
    share->FireClick();
    h_->RunFor(1.0);
    EXPECT_FALSE(wnd->IsShown());
    EXPECT_EQ(h_->Host().CallsOf(kAds, "copyTextToClipboard").size(), 1u) << "one share per opening";
}

}  // namespace
