/*
 * Plays the booted game through its house ads: a rewarded video skipped and then watched, banners
 * that change with the top window, and an interstitial after a won level. The fixture fills the
 * save and installs the ad networks before it boots, then steps the game until the board is ready
 * and picks up the ad screen. From there the tests act by taps and simulated time, and read the
 * outcome from the spied messages, the windows and the managers' counters. Board() and Tray() go
 * through the game window, so the helpers built on them depend on that first wait.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameWiring.h"
#include "core/app/GameCoreStatus.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/DesktopHost.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/coins/CoinMgr.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskMgr.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ContinueWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelWnd.h"
#include "services/ads/AdsManager.h"
#include "services/ads/ZoUtilsAds.h"
#include "support/Harness.h"

namespace {

using core::MsgId;

// The booted game with the desktop's ad networks, as the desktop program runs it:
// the game's own house ads on every network, the consent answered as the desktop
// host answers it, and the player's taps on the levels, the windows and the ads.
class E2eHouseAds : public ::testing::Test {
protected:
    // Runs before the boot, so a value that a derived fixture stores here is in place when the
    // game starts.
    virtual void PrepareSave() {}

    void SetUp() override {
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        PrepareSave();
        // The answer is registered ahead of the boot, so a consent request made while the game
        // starts already finds it.
        h_.Host().SetCallback(services::ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate",
                              {"main", "OkBack", engine::sdk::DesktopHost::kDesktopConsent});
        // The networks are reached through static calls and not through the harness, so TearDown
        // has to remove them or they would carry over into the next test.
        app::GameWiring::InstallDesktopAds();
        h_.Boot();
        h_.Spy().Watch(MsgId::OpenVoxa3d).Watch(MsgId::FailVoxa3d).Watch(MsgId::ShowInterstitial);
        // The window can still be null in the first frames, so the checks run from the window to
        // its board and stop at the first one that fails. An empty board counts as not ready,
        // because it would have no drop-in pending either.
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
        // screen_ is a borrowed pointer to this network's screen, to be used while the networks
        // are installed.
        auto* max = engine::sdk::AdNetworks::As<engine::sdk::DesktopAdNetwork>(engine::sdk::AdNetworks::kMax);
        ASSERT_NE(max, nullptr);
        screen_ = &max->Screen();
    }
    void TearDown() override { app::GameWiring::RemoveAds(); }

    // Null without a registry, which lets the wait in SetUp poll from its first step.
    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    game::Voxa3dGameWnd* Window() const {
        game::GameController* c = Controller();
        return c != nullptr ? c->Window() : nullptr;
    }
    // Dereferences without a check: valid once the wait in SetUp has succeeded.
    game::BoardRoot& Board() const { return *Window()->Board(); }
    game::SlotTray& Tray() const { return *Window()->Tray(); }

    // The press and the release each get a frame of their own, so the game meets them one after
    // the other and not within the same frame.
    void Tap(glm::vec2 at) {
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }
    // Aims at the middle: half the size in the object's own space, then to the UI root, then to
    // screen pixels. An object of 200 by 80 is tapped at its local point (100, 40).
    void TapObject(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        Tap(engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f)));
    }
    // A failed ASSERT leaves this helper and not the calling test, which records the failure and
    // runs on. The path is streamed into the message to tell which tap it was.
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        TapObject(obj);
    }
    // A tap on a button of the house ad on screen.
    void TapAd(const char* button) {
        ASSERT_TRUE(screen_->IsOpen());
        auto b = screen_->AdView()->GetChildByPath(std::string("_Stage/") + button);
        ASSERT_NE(b, nullptr) << button;
        // A hidden button fails here, so a tap on _CloseBtn also proves that the ad has reached
        // the point where that button shows.
        ASSERT_TRUE(b->Visible()) << button;
        TapObject(b);
    }

    // Seven taps of at most two of a kind: the tray locks and the level fails.
    void FillTray() {
        // Counts the taps by kind. A third tile of a kind is refused, so no three can match and
        // leave the tray: seven taps need at least four kinds, as in 2 + 2 + 2 + 1.
        std::map<int32_t, int> inTray;
        for (int taps = 0; taps < 7; ++taps) {
            bool tapped = false;
            for (game::Voxa3DUI* tile : Board().Tiles()) {
                // A tile without a tap point is passed over, and the search goes on with the next
                // one.
                std::optional<glm::vec2> at = app::AutoPlayer::TapPoint(*tile);
                if (at && inTray[tile->kind] < 2) {
                    ++inTray[tile->kind];
                    Tap(*at);
                    tapped = true;
                    // The tap steps the game and can change the board, so the walk over its tiles
                    // ends here and the next tap starts a new one.
                    break;
                }
            }
            ASSERT_TRUE(tapped) << "no tile to tap after " << taps;
        }
        ASSERT_TRUE(Tray().Locked());
    }
    // The board cleared three of a kind at a time.
    void ClearTheBoard() {
        game::Voxa3dGameWnd* window = Window();
        while (!Board().IsEmpty()) {
            // Read anew in each round, since the kind just taken may be gone from the board.
            const int32_t kind = Board().FirstKind();
            for (int i = 0; i < 3 && !Board().IsEmpty(); ++i) {
                // Takes the tiles by a direct call and not by taps, so it does not matter which of
                // them a tap could reach.
                window->TakeKindToTray(kind);
            }
            // The next three wait until the tray is empty and its vanishing tiles are gone. After
            // the last three there is no such wait: the caller waits for the end of the level
            // itself. A wait that runs out leaves the helper, so the loop cannot spin forever.
            if (!Board().IsEmpty()) {
                ASSERT_TRUE(
                    h_.StepUntil([&] { return !Tray().HasTiles() && Tray().Vanishing().empty(); }, 240));
            }
        }
    }
    bool BannerShown(int32_t place) const {
        // The test does not know the banners' handles, so it tries 1 to 63. A view counts when it
        // is visible, has a parent and sits exactly where PlaceCorner puts a banner of its size
        // for this place.
        for (int32_t handle = 1; handle < 64; ++handle) {
            auto view = screen_->BannerView(handle);
            if (view != nullptr && view->Visible() && view->Parent() != nullptr &&
                view->Position() == engine::sdk::HouseAdScreen::PlaceCorner(
                                        place, view->Size(), engine::ui::GRoot::Inst().Size())) {
                return true;
            }
        }
        return false;
    }
    int32_t TaskProgress(core::TaskType type) const {
        auto* tasks = h_.Registry()->Find<features::TaskMgr>();
        // The highest progress among the tasks of this type, or 0 if there is none: tasks at 1 and
        // 3 give 3. HasData is tested before Data is read.
        int32_t most = 0;
        for (const core::TaskData& t : tasks->Data()->tasks) {
            if (t.HasData && t.Data.bType == static_cast<int32_t>(type)) {
                most = std::max(most, t.Progress);
            }
        }
        return most;
    }

    // Left unbooted, so that SetUp can fill the store first.
    test::Harness h_{{.boot = false}};
    engine::sdk::HouseAdScreen* screen_ = nullptr;
};

// The free continue was taken in an earlier game: the continue window offers coins
// and a video.
class E2eHouseAdsContinue : public E2eHouseAds {
protected:
    void PrepareSave() override { h_.Store().SetInt(game::ContinueWnd::kPrefKey, 1); }
};

TEST_F(E2eHouseAdsContinue, AVideoLeftEarlyPaysNothingAndOneWatchedToTheEndContinues) {
    // The video has to be there before the level fails, because the test expects the video button
    // to be enabled as soon as the window is up.
    ASSERT_TRUE(h_.StepUntil([] { return core::MsgSender::HasVideo(); }, 600)) << "a video loads";
    FillTray();
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 60));
    h_.Step();
    game::ContinueWnd* cont = Controller()->ContinueWindow();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->IsShown());
    auto com = cont->Component();
    ASSERT_TRUE(com->GetChild("_LookAdsBtn")->Visible());
    EXPECT_TRUE(com->GetChild("_LookAdsBtn")->Enabled());
    // A baseline, so the checks below need no fixed starting progress.
    const int32_t tasksBefore = TaskProgress(core::TaskType::Daily_Ads);

    // Skipped before its countdown ended: no reward, the window waits.
    PressUi(com, "_LookAdsBtn");
    h_.RunFor(0.5);
    ASSERT_TRUE(screen_->IsOpen()) << "the video button shows the house ad";
    // Together with the half second above, the ad is left 1.5 seconds after the tap on the video
    // button.
    h_.RunFor(1.0);
    EXPECT_FALSE(screen_->Watched());
    TapAd("_SkipBtn");
    EXPECT_FALSE(screen_->IsOpen());
    // Three more seconds give a late reward or a late closing of the window time to show up before
    // the checks.
    h_.RunFor(3.0);
    EXPECT_TRUE(cont->IsShown());
    EXPECT_FALSE(cont->IsClosing());
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
    EXPECT_TRUE(Tray().Locked());
    EXPECT_FALSE(services::ZoUtilsAds::HasPending()) << "the request was answered";
    EXPECT_EQ(services::AdsManager::AdsWatchedCount, 0);
    EXPECT_EQ(TaskProgress(core::TaskType::Daily_Ads), tasksBefore);

    // The next video, watched until its close button shows, continues the level.
    ASSERT_TRUE(h_.StepUntil([] { return core::MsgSender::HasVideo(); }, 60 * 40)) << "another video loads";
    h_.Step();
    PressUi(com, "_LookAdsBtn");
    h_.RunFor(0.5);
    ASSERT_TRUE(screen_->IsOpen());
    // Counted from the tap this stops half a second short of the countdown's end: 0.5 +
    // kRewardedSeconds - 1.0. The 1.5 seconds further down then lead one second past it.
    h_.RunFor(engine::sdk::DesktopAdNetwork::kRewardedSeconds - 1.0);
    EXPECT_TRUE(cont->IsShown()) << "nothing is paid before the countdown ends";
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
    h_.RunFor(1.5);
    EXPECT_TRUE(screen_->Watched());
    TapAd("_CloseBtn");
    EXPECT_FALSE(screen_->IsOpen());
    // The window may take some frames to close, so the level's state is read after that.
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 120));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_FALSE(Tray().Locked());
    // Still the level the game began with: it was continued, not won.
    EXPECT_EQ(game::GameState::progress.level, 1);
    // The watched video counts: for the free-coin reward and the ad-watching tasks.
    EXPECT_EQ(services::AdsManager::AdsWatchedCount, 1);
    EXPECT_EQ(features::CoinMgr::AdsWatchedCount(), 1);
    EXPECT_EQ(features::CoinMgr::VideoCoinReward(), 95);
    EXPECT_EQ(TaskProgress(core::TaskType::Daily_Ads), tasksBefore + 1);
}

TEST_F(E2eHouseAdsContinue, TheBannersFollowTheTopWindow) {
    // The level asks for the bottom banner only; the continue window for the big one
    // at the top too; back in the level the big one goes.
    ASSERT_TRUE(h_.StepUntil([&] { return BannerShown(engine::sdk::AdPlace::kBottomCenter); }, 600));
    EXPECT_FALSE(BannerShown(engine::sdk::AdPlace::kTopCenter));
    FillTray();
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 60));
    ASSERT_TRUE(h_.StepUntil([&] { return BannerShown(engine::sdk::AdPlace::kTopCenter); }, 120));
    EXPECT_TRUE(BannerShown(engine::sdk::AdPlace::kBottomCenter));
    game::ContinueWnd* cont = Controller()->ContinueWindow();
    ASSERT_NE(cont, nullptr);
    h_.RunFor(2.6);
    // The coins come in before the tap on _CoinBuy, so that the purchase has something to draw on.
    core::MsgSender::SendInt(MsgId::InCome, 600);
    PressUi(cont->Component(), "_CoinBuy");
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 240));
    // Waited for after the window has closed, since the top banner belongs to that window.
    ASSERT_TRUE(h_.StepUntil([&] { return !BannerShown(engine::sdk::AdPlace::kTopCenter); }, 120));
    EXPECT_TRUE(BannerShown(engine::sdk::AdPlace::kBottomCenter));
}

// Level 6 in play: its end is followed by an interstitial.
class E2eHouseAdsLevelSix : public E2eHouseAds {
protected:
    void PrepareSave() override { h_.Store().SetInt(game::GameState::kLevelKey, 6); }
};

TEST_F(E2eHouseAdsLevelSix, TheInterstitialAfterTheLevelEndsAndTheNextLevelStarts) {
    // Past the spacing of interstitials, with one loaded.
    h_.RunFor(services::AdsManager::kInterstitialInterval + 1.0);
    ASSERT_TRUE(h_.StepUntil([] { return services::ZoUtilsAds::InterAdsIsLoaded(); }, 600));
    ClearTheBoard();
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
        },
        600));
    // A second with the game over window up and no ad shows that the interstitial waits for the
    // tap on _NoThanks.
    h_.RunFor(1.0);
    EXPECT_FALSE(screen_->IsOpen());
    PressUi(Controller()->GameOverWindow()->Component(), "_NoThanks");
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::ShowInterstitial) == 1; }, 120));
    h_.RunFor(0.5);
    ASSERT_TRUE(screen_->IsOpen()) << "the house interstitial is on screen";
    // The flow does not wait for the player: the next level comes under the ad.
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::OpenVoxa3d) == 2; }, 120));
    // The saved level 6 plus the one just won.
    EXPECT_EQ(game::GameState::progress.level, 7);
    // The request is already answered while the ad is still open, which is what lets the flow go
    // on beneath it.
    EXPECT_FALSE(services::ZoUtilsAds::HasPending());
    // Its close button shows once the countdown ran out; a tap takes it away.
    h_.RunFor(engine::sdk::DesktopAdNetwork::kInterstitialSeconds + 0.5);
    TapAd("_CloseBtn");
    EXPECT_FALSE(screen_->IsOpen());
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            game::Voxa3dGameWnd* w = Window();
            return w != nullptr && w->IsShown() && Board().Count() > 0 && !Board().DropInPending();
        },
        900));
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    // Closing the ad and starting level 7 asked for no second interstitial.
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 1);
}

}  // namespace
