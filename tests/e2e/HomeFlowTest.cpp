#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/GameCoreStatus.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgBus.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/time/Time.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "features/coins/CoinMgr.h"
#include "features/home/AutoOpenMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/home/StopMgr.h"
#include "features/home/StopWnd.h"
#include "features/moregame/MoreGameMgr.h"
#include "features/moregame/MoreGameWnd2.h"
#include "features/settings/ExitWnd.h"
#include "features/social/GoodMgr.h"
#include "features/social/GoodWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ClaimLifeWnd.h"
#include "game/windows/GameOverWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;
using Saved = std::map<std::string, engine::PrefValue, std::less<>>;

// Answers what the cross-promotion manager would: whether the other games can be shown; it keeps
// the callback of the other games' window so a test can close it.
class Neighbours : public core::MsgHandler {
public:
    Neighbours() {
        Listen(MsgId::MoreGameCanOpen, [this](core::IMsg&) { return core::MsgRstBool::Get(canOpen); });
        Listen(MsgId::MoreGameOpen, [this](core::IMsg& m) -> core::IMsgResult* {
            if (const auto* cb = core::PayloadAs<core::MsgCallBackBool>(m)) {
                closeMoreGames = cb->Cb;
            }
            return core::MsgRstBool::Get(true);
        });
    }
    bool canOpen = true;
    std::function<void(bool)> closeMoreGames;
};

// The whole game from launch, headless, one launch after another on the same save: each launch
// starts from what the last one left in the store.
class E2eHome : public ::testing::Test {
protected:
    void TearDown() override { h_.reset(); }

    // A launch from a save; it waits until the launch is done (the splash is gone).
    void Launch(Saved save = {}) {
        h_.reset();
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        h_->Store().Adopt(std::move(save));
        h_->Boot();
        h_->Spy()
            .Watch(MsgId::AutoOpenWnd)
            .Watch(MsgId::OpenGoodWnd)
            .Watch(MsgId::OpenVoxa3d)
            .Watch(MsgId::OpenStarReward)
            .Watch(MsgId::OpenLevelReward)
            .Watch(MsgId::ShowInterstitial)
            .Watch(MsgId::UmengLog);
        ASSERT_TRUE(H().StepUntil([&] { return H().Spy().Count(MsgId::AutoOpenWnd) == 1; }, 600));
        H().Step(2);
    }
    // A save past the first launch and the guide, with these values on top.
    static Saved Returning(std::map<std::string, int32_t> ints = {}) {
        ints.emplace(features::MainMgr::kFirstLoginKey, 1);
        ints.emplace(features::AutoOpenMgr::kLaunchKey, 2);
        ints.emplace(game::GuideSteps::kPrefKey, 1);
        Saved save;
        for (const auto& [key, value] : ints) {
            save.emplace(key, engine::PrefValue{value});
        }
        return save;
    }
    // Quits: everything cached reaches the store, which the next launch starts from.
    Saved Quit() {
        core::PlayerPrefsMgr::FlushNow();
        Saved save = H().Store().Values();
        h_.reset();
        return save;
    }

    test::Harness& H() { return *h_; }
    features::MainMgr& Main() { return *H().Registry()->Find<features::MainMgr>(); }
    features::MainWnd* Home() { return Main().Window(); }
    game::GameController& Controller() { return *H().Registry()->Find<game::GameController>(); }
    game::Voxa3dGameWnd* Level() { return Controller().Window(); }
    bool HomeShown() { return Home() != nullptr && Home()->IsShown(); }
    bool LevelInPlay() {
        game::Voxa3dGameWnd* w = Level();
        return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
               !w->Board()->DropInPending() && Controller().Status() == core::GameCoreStatus::PLAYER;
    }
    std::shared_ptr<engine::ui::GObject> HomeChild(const char* path) {
        return Home() != nullptr && Home()->Component() != nullptr ? Home()->Component()->GetChildByPath(path)
                                                                   : nullptr;
    }
    std::string HomeText(const char* path) {
        auto child = HomeChild(path);
        return child != nullptr ? child->Text() : "<none>";
    }
    int32_t StoredInt(const char* key) {
        core::PlayerPrefsMgr::FlushNow();
        return H().Store().GetInt(key, -1);
    }

    // A press and a release on the middle of a UI object, as a finger does.
    void TapUi(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->Visible());
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        H().Press(at);
        H().Step();
        H().Release(at);
        H().Step();
    }
    void TapHome(const char* path) { TapUi(HomeChild(path)); }
    // The rating request of this launch, closed by its close button as the player does.
    void CloseTheRatingRequest() {
        auto* good = H().Registry()->Find<features::GoodMgr>();
        ASSERT_NE(good, nullptr);
        features::GoodWnd* rating = good->Window();
        ASSERT_TRUE(rating != nullptr && rating->IsShown());
        TapUi(rating->CloseButton());
        ASSERT_TRUE(H().StepUntil([&] { return !rating->IsOpen(); }, 120));
    }

    // The test's own stand-in answers for the other games: the game's manager leaves the bus,
    // its lists stay.
    void StepMoreGamesAside() {
        core::MsgBus::RemoveFromEveryBus(H().Registry()->Find<features::MoreGameMgr>());
    }
    // n promoted games ready, none of them installed.
    static void Promote(int n) {
        features::MoreGameMgr::readyGames.clear();
        for (int i = 0; i < n; ++i) {
            auto game = std::make_shared<features::MoreGame>();
            game->id = 100 + i;
            game->pkg_name = "com.example.game" + std::to_string(i);
            game->img = 1;
            features::MoreGameMgr::readyGames.push_back(game);
        }
        features::MoreGameMgr::hasReady = n > 0;
        features::MoreGameWnd2::installedCount = 0;
    }

    // Wins the level in play by the hint's road (three of a kind at a time to the tray), then
    // leaves the win window for the home screen.
    void WinAndGoHome() {
        game::Voxa3dGameWnd* window = Level();
        game::BoardRoot& board = *window->Board();
        while (!board.IsEmpty()) {
            const int32_t kind = board.FirstKind();
            for (int i = 0; i < 3 && !board.IsEmpty(); ++i) {
                window->TakeKindToTray(kind);
            }
            ASSERT_TRUE(H().StepUntil(
                [&] { return !window->Tray()->HasTiles() && window->Tray()->Vanishing().empty(); }, 240));
        }
        ASSERT_TRUE(H().StepUntil(
            [&] {
                game::GameOverWnd* over = Controller().GameOverWindow();
                return over != nullptr && over->IsShown() && !over->IsClosing();
            },
            600));
        EXPECT_TRUE(GameState::play.levelWon);
        H().RunFor(0.5);
        TapUi(Controller().GameOverWindow()->Component()->GetChild("_HomeBtn"));
        ASSERT_TRUE(H().StepUntil([&] { return HomeShown(); }, 120));
    }

    std::unique_ptr<test::Harness> h_;
};

TEST_F(E2eHome, TheFirstLaunchGoesStraightIntoLevelOneAndTheNextShowsTheHomeScreen) {
    Launch();
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    EXPECT_EQ(GameState::progress.level, 1);
    EXPECT_EQ(Home(), nullptr) << "the home screen is not shown on the first launch";
    EXPECT_EQ(H().Spy().Count(MsgId::OpenVoxa3d), 1);
    ASSERT_NE(Controller().Guide(), nullptr);
    EXPECT_TRUE(Controller().Guide()->active) << "the first level comes with the guide";
    EXPECT_EQ(StoredInt(features::MainMgr::kFirstLoginKey), 1);
    EXPECT_EQ(StoredInt(features::AutoOpenMgr::kLaunchKey), 1);
    EXPECT_EQ(features::AutoOpenMgr::launchCount, 0);
    EXPECT_EQ(H().Spy().Count(MsgId::OpenGoodWnd), 0) << "no rating request on the first launch";

    // Leaving the level now shows the home screen.
    core::MsgSender::SendNil(MsgId::CloseVoxa3d);
    H().Step();
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(HomeText("_LevelNum"), "1");

    // The next launch opens on the home screen; the level waits for the play button.
    Launch(Quit());
    ASSERT_TRUE(H().StepUntil([&] { return HomeShown(); }, 60));
    H().RunFor(1.0);
    EXPECT_EQ(H().Spy().Count(MsgId::OpenVoxa3d), 0);
    EXPECT_FALSE(Level() != nullptr && Level()->IsShown());
    EXPECT_EQ(StoredInt(features::AutoOpenMgr::kLaunchKey), 2);
    // The second launch asks for a rating over the home screen; the player declines.
    CloseTheRatingRequest();
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    EXPECT_FALSE(HomeShown());
    EXPECT_EQ(H().Spy().Count(MsgId::OpenVoxa3d), 1);
}

// The rating request comes on the 2nd, 4th ... launch, while the player has not been to the store.
TEST_F(E2eHome, EverySecondLaunchAsksForARatingUntilThePlayerHasBeenToTheStore) {
    struct Case {
        bool beenToStore;
        std::vector<int> requests;  // per launch, from the first
    } cases[] = {
        {false, {0, 1, 0, 1, 0}},
        {true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beenToStore ? "been to the store" : "never been to the store");
        Saved save;
        for (size_t launch = 0; launch < c.requests.size(); ++launch) {
            SCOPED_TRACE("launch " + std::to_string(launch + 1));
            h_.reset();
            h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
            h_->Store().Adopt(save);
            if (c.beenToStore) {
                // The store page was opened from the rating window in an earlier session.
                h_->Store().SetInt(features::GoodMgr::kOpenedStoreKey, 1);
            }
            h_->Boot();
            H().Spy().Watch(MsgId::AutoOpenWnd).Watch(MsgId::OpenGoodWnd);
            ASSERT_TRUE(H().StepUntil([&] { return H().Spy().Count(MsgId::AutoOpenWnd) == 1; }, 600));
            H().Step(2);
            EXPECT_EQ(H().Spy().Count(MsgId::OpenGoodWnd), c.requests[launch]);
            for (const auto& seen : H().Spy().All()) {
                if (seen.id == MsgId::OpenGoodWnd) {
                    EXPECT_EQ(seen.value, 1) << "the rating window asks without further conditions";
                }
            }
            EXPECT_EQ(features::AutoOpenMgr::launchCount, static_cast<int32_t>(launch));
            EXPECT_EQ(features::AutoOpenMgr::IsPastNewPlayer(), launch > 0)
                << "past the first launch the first session is over";
            save = Quit();
            ASSERT_TRUE(save.contains(features::AutoOpenMgr::kLaunchKey));
            EXPECT_EQ(std::get<int32_t>(save.at(features::AutoOpenMgr::kLaunchKey)),
                      static_cast<int32_t>(launch + 1));
        }
    }
}

// With no life left after a lost attempt the play button opens the lives window; right after a won
// level the next level starts with no life at all.
TEST_F(E2eHome, NoLifeLeftOpensTheLivesWindowUnlessTheLastLevelWasWon) {
    // One life, the next one due in 25 minutes.
    const auto due = static_cast<int32_t>(test::HarnessOptions{}.localWallStart) + 1500;
    Launch(Returning({{GameState::kLivesKey, 1}, {GameState::kLifeTimeKey, due}, {GameState::kLevelKey, 3}}));
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(HomeText("_LifeBtn"), "1");

    // The last life goes into an attempt that is given up: back home with none.
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    EXPECT_EQ(GameState::progress.lives, 0);
    core::MsgSender::SendNil(MsgId::CloseVoxa3d);
    H().Step(2);
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(HomeText("_LifeBtn"), "0");
    EXPECT_FALSE(GameState::play.levelWon);

    TapHome("_PlayBtn");
    H().RunFor(0.5);
    ASSERT_NE(Home()->LivesWindow(), nullptr);
    EXPECT_TRUE(Home()->LivesWindow()->IsOpen());
    EXPECT_EQ(H().Spy().Count(MsgId::OpenVoxa3d), 1) << "nothing starts without a life";
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(GameState::progress.lives, 0);
    // A life bought in the lives window shows on the home screen at once.
    GameState::AddLives(1);
    EXPECT_EQ(HomeText("_LifeBtn"), "1");
    EXPECT_EQ(Home()->LivesWindow()->Component()->GetChildByPath("_LifeBtn._TLNumLabel")->Text(), "1");
    GameState::AddLives(-1);
    TapUi(Home()->LivesWindow()->Component()->GetChildByPath("_BtmPanel._CloseBtn"));
    H().RunFor(1.0);
    ASSERT_FALSE(Home()->LivesWindow()->IsOpen());

    // Into the level with the hint's help (as a bought life would allow), won: the next is free.
    GameState::AddLives(1);
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    ASSERT_EQ(GameState::progress.lives, 0);
    WinAndGoHome();
    EXPECT_EQ(HomeText("_LevelNum"), "4");
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    EXPECT_EQ(GameState::progress.level, 4);
    EXPECT_EQ(GameState::progress.lives, 0) << "a level right after a won one costs no life";
    EXPECT_TRUE(Home()->LivesWindow() == nullptr || !Home()->LivesWindow()->IsOpen());
}

// The star chest opens from 1500 stars, the level gift from 10 levels; below, a tap does nothing.
TEST_F(E2eHome, TheGiftsOpenOnlyWhenTheyAreDue) {
    struct Case {
        const char* key;
        int32_t value;
        const char* button;
        MsgId opens;
        int opened;
        const char* bar;
    } cases[] = {
        {GameState::kStarsKey, 1499, "_StarRewardBtn", MsgId::OpenStarReward, 0, "1499/1500"},
        {GameState::kStarsKey, 1500, "_StarRewardBtn", MsgId::OpenStarReward, 1, "1500/1500"},
        {GameState::kLevelGiftKey, 9, "_LevelRewardBtn", MsgId::OpenLevelReward, 0, "9/10"},
        {GameState::kLevelGiftKey, 10, "_LevelRewardBtn", MsgId::OpenLevelReward, 1, "10/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.value));
        Launch(Returning({{c.key, c.value}}));
        ASSERT_TRUE(HomeShown());
        auto bar = std::dynamic_pointer_cast<engine::ui::GProgressBar>(
            HomeChild((std::string(c.button) + ".bar").c_str()));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Value(), c.value);
        EXPECT_EQ(bar->GetChild("title")->Text(), c.bar);
        TapHome(c.button);
        H().Step();
        EXPECT_EQ(H().Spy().Count(c.opens), c.opened);
        EXPECT_EQ(H().Spy().Count(MsgId::OpenStarReward) + H().Spy().Count(MsgId::OpenLevelReward), c.opened)
            << "only its own gift";
        EXPECT_TRUE(HomeShown());
    }
}

TEST_F(E2eHome, ThePiggyButtonShowsFromLevelFifteen) {
    Launch(Returning({{GameState::kLevelKey, 14}}));
    ASSERT_TRUE(HomeShown());
    auto pig = HomeChild("_PigBtn");
    ASSERT_NE(pig, nullptr);
    EXPECT_FALSE(pig->Visible());
    EXPECT_EQ(HomeText("_LevelNum"), "14");
    // The fourteenth level won: the home screen shows the fifteenth and the piggy bank.
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    WinAndGoHome();
    EXPECT_EQ(HomeText("_LevelNum"), "15");
    EXPECT_TRUE(pig->Visible());
}

// The other games' button shows while a promoted game waits, and its number is right the moment
// it turns visible, with no forced refresh.
TEST_F(E2eHome, TheOtherGamesBadgeShowsItsNumberTheMomentItTurnsVisible) {
    Launch(Returning());
    ASSERT_TRUE(HomeShown());
    auto neighbours = core::MsgHandler::Create<Neighbours>();
    StepMoreGamesAside();
    Promote(0);
    auto more = std::dynamic_pointer_cast<engine::ui::GButton>(HomeChild("_MoreGameBtn"));
    ASSERT_NE(more, nullptr);
    H().Step();
    EXPECT_FALSE(more->Visible());
    EXPECT_FALSE(Home()->FirstRefreshPending());

    Promote(3);
    H().Step();
    EXPECT_TRUE(more->Visible());
    EXPECT_EQ(more->Title(), "3");
    // While it stays visible the number is written only when forced.
    Promote(2);
    H().Step(2);
    EXPECT_EQ(more->Title(), "3");
    core::MsgSender::SendNil(MsgId::RefashMainMoreGame);
    EXPECT_EQ(more->Title(), "2");
    // The other games cannot be shown: the button goes.
    neighbours->canOpen = false;
    H().Step();
    EXPECT_FALSE(more->Visible());
    neighbours->canOpen = true;
    H().Step();
    ASSERT_TRUE(more->Visible());

    // A tap hides the home screen behind the other games; closing them brings it back.
    const int logs = H().Spy().Count(MsgId::UmengLog);
    TapUi(more);
    EXPECT_FALSE(HomeShown());
    ASSERT_TRUE(neighbours->closeMoreGames != nullptr);
    bool logged = false;
    for (const auto& seen : H().Spy().All()) {
        logged = logged ||
                 (seen.id == MsgId::UmengLog && seen.text == "OpenMoreGameWnd" && seen.text2 == "MainWnd");
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(H().Spy().Count(MsgId::UmengLog), logs + 1);
    neighbours->closeMoreGames(true);
    EXPECT_TRUE(HomeShown());
}

TEST_F(E2eHome, WithoutTheOtherGamesWindowTheHomeScreenStays) {
    Launch(Returning());
    ASSERT_TRUE(HomeShown());
    // The button shows (something says the games can be shown) but nobody opens their window.
    class CanOpen : public core::MsgHandler {
    public:
        CanOpen() {
            Listen(MsgId::MoreGameCanOpen, [](core::IMsg&) { return core::MsgRstBool::Get(true); });
        }
    };
    auto canOpen = core::MsgHandler::Create<CanOpen>();
    StepMoreGamesAside();
    Promote(1);
    H().Step();
    TapHome("_MoreGameBtn");
    H().Step();
    EXPECT_TRUE(HomeShown());
}

// The stop window holds game time (the level's clock) while it is up and lets it run when it goes;
// the interstitial it asks for on the way out is answered by nobody, and play goes on.
TEST_F(E2eHome, TheStopWindowFreezesGameTimeUntilItIsClosed) {
    Launch(Returning({{GameState::kLevelKey, 6}}));
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    ASSERT_GT(GameState::play.timeLimitMs, 0) << "level 6 has a clock";
    // The clock starts with the first triple; make one.
    game::Voxa3dGameWnd* window = Level();
    const int32_t kind = window->Board()->FirstKind();
    for (int i = 0; i < 3; ++i) {
        window->TakeKindToTray(kind);
    }
    ASSERT_TRUE(H().StepUntil([&] { return !window->Tray()->HasTiles(); }, 240));
    H().RunFor(1.0);
    const int64_t running = GameState::play.timeLeftMs;
    H().RunFor(1.0);
    ASSERT_LT(GameState::play.timeLeftMs, running) << "the clock runs";

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        core::MsgSender::SendNil(MsgId::OpenStopWnd);
        features::StopWnd* stop = H().Registry()->Find<features::StopMgr>()->Window();
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(stop->IsOpen());
        EXPECT_EQ(core::TimeMgr::Instance->TimeSp, 0.0f);
        H().RunFor(0.5);
        EXPECT_EQ(stop->TitleField()->Text(), core::Localization::Get("继续[大]").value_or("?"));
        const int64_t held = GameState::play.timeLeftMs;
        H().RunFor(3.0);
        EXPECT_EQ(GameState::play.timeLeftMs, held) << "game time stands still behind the stop window";
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

        const int ads = H().Spy().Count(MsgId::ShowInterstitial);
        TapUi(stop->Component()->GetChild("_Continue"));
        ASSERT_TRUE(H().StepUntil([&] { return !stop->IsOpen(); }, 120));
        EXPECT_EQ(core::TimeMgr::Instance->TimeSp, 1.0f);
        EXPECT_EQ(H().Spy().Count(MsgId::ShowInterstitial), ads + 1);
        H().RunFor(1.0);
        EXPECT_LT(GameState::play.timeLeftMs, held) << "the clock runs again";
        EXPECT_EQ(Controller().Status(), core::GameCoreStatus::PLAYER);
    }
}

// The back key on the home screen asks before quitting; with a window over the home screen it does not.
TEST_F(E2eHome, TheBackKeyOnTheHomeScreenAsksBeforeQuitting) {
    Launch(Returning(
        {{GameState::kLivesKey, 0},
         {GameState::kLifeTimeKey, static_cast<int32_t>(test::HarnessOptions{}.localWallStart) + 1500}}));
    ASSERT_TRUE(HomeShown());
    H().Spy().Watch(MsgId::OpenExitWnd);
    TapHome("_PlayBtn");
    H().RunFor(0.5);
    ASSERT_TRUE(Home()->LivesWindow()->IsOpen());
    H().PressBack();
    H().Step(2);
    EXPECT_EQ(H().Spy().Count(MsgId::OpenExitWnd), 0) << "the lives window lies above";
    TapUi(Home()->LivesWindow()->Component()->GetChildByPath("_BtmPanel._CloseBtn"));
    H().RunFor(1.0);
    ASSERT_FALSE(Home()->LivesWindow()->IsOpen());

    H().PressBack();
    H().Step(2);
    EXPECT_EQ(H().Spy().Count(MsgId::OpenExitWnd), 1);
    ASSERT_NE(Main().Exit(), nullptr);
    EXPECT_TRUE(Main().Exit()->IsOpen());
    EXPECT_TRUE(HomeShown());
}

// What the player had when the game was quit is on the home screen of the next launch.
TEST_F(E2eHome, CoinsStarsAndLivesAreOnTheHomeScreenAfterARestart) {
    Launch(Returning({{GameState::kStarsKey, 1234}, {GameState::kLevelKey, 2}}));
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(HomeText("_CoinBtn"), std::to_string(features::CoinMgr::kStartCoins));
    EXPECT_EQ(HomeText("_StarBtn"), "1234");
    EXPECT_EQ(HomeText("_LifeBtn"), "5");
    EXPECT_EQ(HomeText("_LifeBtn._DescLabel"), core::Localization::Get("满").value_or("?"));

    core::MsgSender::InCome(250, "test");
    EXPECT_EQ(HomeText("_CoinBtn"), "350") << "the coin counter follows the balance";
    TapHome("_PlayBtn");
    ASSERT_TRUE(H().StepUntil([&] { return LevelInPlay(); }, 600));
    EXPECT_EQ(GameState::progress.lives, 4);
    WinAndGoHome();
    const int32_t stars = GameState::progress.stars;
    EXPECT_GT(stars, 1234) << "the won level's stars";
    EXPECT_EQ(HomeText("_StarBtn"), std::to_string(stars));
    // The next life's countdown shows beside the lives.
    H().RunFor(1.5);
    EXPECT_EQ(HomeText("_LifeBtn._DescLabel").size(), 5u) << HomeText("_LifeBtn._DescLabel");

    Launch(Quit());
    ASSERT_TRUE(H().StepUntil([&] { return HomeShown(); }, 60));
    EXPECT_EQ(HomeText("_CoinBtn"), "350");
    EXPECT_EQ(HomeText("_StarBtn"), std::to_string(stars));
    EXPECT_EQ(HomeText("_LifeBtn"), "4");
    EXPECT_EQ(HomeText("_LevelNum"), "3");
}

}  // namespace
