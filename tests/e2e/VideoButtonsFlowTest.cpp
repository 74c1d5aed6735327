/*
 * Checks that a rewarded video pays nothing when it is skipped and pays the expected amount when
 * it is watched to the end. A table row says how to reach a window, which button to press and
 * where the payment shows up, and the one test runs each row against a freshly launched game.
 * Launch has to come before the other helpers, since it creates the harness and sets the pointer
 * to the ad screen that the taps on the ad use; Quit drops both before the next row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/GameWiring.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/DesktopHost.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/home/AutoOpenMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelRewardWnd.h"
#include "game/windows/PigRewardWnd.h"
#include "services/ads/ZoUtilsAds.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;
using Saved = std::map<std::string, engine::PrefValue, std::less<>>;

// The game booted to its home screen with the desktop's house ads, as the desktop
// program runs it; every tap goes through the pointer, on the windows and on the ad.
class E2eVideoButtons : public ::testing::Test {
protected:
    // Cleans up after a row that stopped early on a failed assertion. After a full run it is a
    // second Quit, which finds h_ already empty.
    void TearDown() override { Quit(); }

    // A returning player at level 15 with two lives, no tools, an empty level gift
    // and a full piggy bank none of whose videos was watched.
    static Saved Save() {
        Saved save;
        // Tips and backs start at 0 for the hints and undos rows, where a press on the tool button
        // is expected to open its claim window. The level gift also starts at 0, because its row
        // fills it later by hand.
        const std::pair<const char*, int32_t> ints[] = {
            {features::MainMgr::kFirstLoginKey, 1},
            {features::AutoOpenMgr::kLaunchKey, 2},
            {game::GuideSteps::kPrefKey, 1},
            {GameState::kLevelKey, 15},
            {GameState::kLivesKey, 2},
            {GameState::kTipsKey, 0},
            {GameState::kBacksKey, 0},
            {GameState::kLevelGiftKey, 0},
            {GameState::kPiggyKey, GameState::kPiggyCap},
            {game::PigRewardWnd::kViewsKey, 0},
        };
        for (const auto& [key, value] : ints) {
            save.emplace(key, engine::PrefValue{value});
        }
        return save;
    }

    // The harness is made without booting, so that the save, the consent answer and the desktop
    // ads are in place when Boot runs. A failed ASSERT leaves only this function, which is why the
    // test asks HasFatalFailure after calling it.
    void Launch() {
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        h_->Store().Adopt(Save());
        h_->Host().SetCallback(services::ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate",
                               {"main", "OkBack", engine::sdk::DesktopHost::kDesktopConsent});
        app::GameWiring::InstallDesktopAds();
        h_->Boot();
        // Watched only once Boot has returned, so the count of 1 awaited below comes from the
        // steps after it.
        h_->Spy().Watch(MsgId::AutoOpenWnd);
        ASSERT_TRUE(h_->StepUntil([&] { return h_->Spy().Count(MsgId::AutoOpenWnd) == 1; }, 600));
        ASSERT_TRUE(h_->StepUntil([&] { return Home() != nullptr && Home()->IsShown(); }, 60));
        h_->Step(2);
        auto* max = engine::sdk::AdNetworks::As<engine::sdk::DesktopAdNetwork>(engine::sdk::AdNetworks::kMax);
        ASSERT_NE(max, nullptr);
        // Borrowed from the installed network, so it may be used only until Quit.
        screen_ = &max->Screen();
    }
    // The game goes first, while the ad networks are still installed, then the networks, then the
    // pointer into them.
    void Quit() {
        h_.reset();
        app::GameWiring::RemoveAds();
        screen_ = nullptr;
    }

    // Null until the manager is registered and has its window, so waiting conditions can poll it.
    // The harness itself must exist.
    features::MainWnd* Home() const {
        auto* main = h_->Registry()->Find<features::MainMgr>();
        return main != nullptr ? main->Window() : nullptr;
    }
    game::GameController* Controller() const { return h_->Registry()->Find<game::GameController>(); }
    game::Voxa3dGameWnd* Level() const { return Controller() != nullptr ? Controller()->Window() : nullptr; }

    // The shown window made of that component.
    static core::BaseWindow* Shown(const std::string& component) {
        // Windows are told apart by component name, not by class. The first shown match wins, and
        // null means that none is shown, which the test uses to see a window go.
        for (core::IWindow* w : core::WindowManager::Instance->Windows()) {
            auto* window = dynamic_cast<core::BaseWindow*>(w);
            if (window != nullptr && window->IsShown() && window->ComponentName() == component) {
                return window;
            }
        }
        return nullptr;
    }

    void TapObject(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        // Aims at the middle of the object: one of 100 by 40 is hit at its local (50, 20), turned
        // first into global UI and then into screen coordinates. The step between press and
        // release puts the two in different frames.
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        h_->Press(at);
        h_->Step();
        h_->Release(at);
        h_->Step();
    }
    // The path may lead through nested children, with dots between the names. A missing or hidden
    // button fails here with its path in the message, rather than later as a tap without effect.
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->Visible()) << path;
        TapObject(obj);
    }
    // Needs the home window to exist, which Launch has waited for.
    void PressHome(const std::string& path) { PressUi(Home()->Component(), path); }
    // A tap on a button of the house ad on screen.
    void TapAd(const char* button) {
        ASSERT_TRUE(screen_->IsOpen());
        auto b = screen_->AdView()->GetChildByPath(std::string("_Stage/") + button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->Visible()) << button;
        TapObject(b);
    }

    // From the home screen into the level, its board dropped in.
    void Play() {
        PressHome("_PlayBtn");
        ASSERT_TRUE(h_->StepUntil(
            [&] {
                // The window can be up before its board has tiles, so the count is checked too;
                // otherwise an empty board with no drop pending could pass as ready.
                game::Voxa3dGameWnd* w = Level();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
    }
    // The level cleared three of a kind at a time, up to the end-of-level wheel.
    void WinTheLevel() {
        Play();
        game::Voxa3dGameWnd* window = Level();
        game::BoardRoot& board = *window->Board();
        // Each round takes three tiles of one kind, then waits until the tray is empty and its
        // vanishing tiles are gone, so that one triple never shares the tray with the next. After
        // the last triple that wait is skipped, as the wait for the game over window covers it.
        while (!board.IsEmpty()) {
            const int32_t kind = board.FirstKind();
            for (int i = 0; i < 3 && !board.IsEmpty(); ++i) {
                window->TakeKindToTray(kind);
            }
            if (!board.IsEmpty()) {
                ASSERT_TRUE(h_->StepUntil(
                    [&] { return !window->Tray()->HasTiles() && window->Tray()->Vanishing().empty(); }, 240));
            }
        }
        ASSERT_TRUE(h_->StepUntil(
            [&] {
                return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
            },
            600));
    }

    std::unique_ptr<test::Harness> h_;
    engine::sdk::HouseAdScreen* screen_ = nullptr;
};

// The rows take the generated test class instead of E2eVideoButtons, because a derived class may
// reach protected members of its base only through an object of its own type.
TEST_F(E2eVideoButtons, EachVideoButtonShowsTheHouseAdAndPaysOnlyWhenWatchedToTheEnd) {
    using Fixture = std::remove_pointer_t<decltype(this)>;
    // The amounts are functions and not numbers, since the table is built before a game is
    // launched; each is called against the game of its own row.
    struct Case {
        const char* what;
        // Opens the window from the home screen; leaves it shown.
        std::function<void(Fixture&)> open;
        // The window's component and its video button's child path.
        const char* window;
        const char* button;
        // What the video pays into: the store, the game state or the coin balance.
        std::function<int32_t(Fixture&)> paid;
        // How much a watched video adds to it, asked once it was paid.
        std::function<int32_t(Fixture&)> pays;
        // Whether a watched video closes the window.
        bool closes;
    };
    const auto coins = [](Fixture&) { return core::MsgSender::GetCoin(); };
    const Case cases[] = {
        {"lives", [](Fixture& f) { f.PressHome("_LifeBtn"); }, "ClaimLifeWnd", "_LookAdsBtn",
         [](Fixture&) { return GameState::progress.lives; }, [](Fixture&) { return 1; }, false},
        {"hints",
         [](Fixture& f) {
             f.Play();
             f.PressUi(f.Level()->Component(), "_TipBtn");
         },
         "ClaimTipsWnd", "_LookAdsBtn", [](Fixture&) { return GameState::progress.tips; },
         [](Fixture&) { return 1; }, true},
        {"undos",
         [](Fixture& f) {
             f.Play();
             // A tile has to lie in the tray before the undo button is pressed, so that there is
             // something to take back.
             f.Level()->TakeKindToTray(f.Level()->Board()->FirstKind());
             ASSERT_TRUE(f.h_->StepUntil([&] { return f.Level()->Tray()->HasTiles(); }, 60));
             f.PressUi(f.Level()->Component(), "_BackBtn");
         },
         "ClaimBackWnd", "_LookAdsBtn", [](Fixture&) { return GameState::progress.backs; },
         [](Fixture&) { return 1; }, true},
        {"wheel", [](Fixture& f) { f.WinTheLevel(); }, "GameOverWnd", "_LookAdsBtn", coins,
         [](Fixture& f) { return f.Controller()->GameOverWindow()->Reward(); }, true},
        {"level gift",
         [](Fixture& f) {
             // The level gift filled up while the home screen was away.
             GameState::progress.levelGift = GameState::kLevelGiftDue;
             // Hiding and reopening the home screen after the counter was set lets it show the
             // gift as due before its button is pressed.
             core::MsgSender::SendNil(MsgId::HideMain);
             core::MsgSender::SendNil(MsgId::OpenMain);
             f.h_->Step(2);
             f.PressHome("_LevelRewardBtn");
         },
         "LevelRewardWnd", "_LookAdsBtn", coins,
         [](Fixture&) { return game::LevelRewardWnd::baseCoins * game::LevelRewardWnd::kVideoMultiplier; },
         true},
        {"shop", [](Fixture& f) { f.PressHome("_BottomBtn._ShopBtn"); }, "ShopWnd",
         "_Content._LookAdsBtn._OkBtn", coins, [](Fixture&) { return 90; }, false},
        {"free coins", [](Fixture&) { core::MsgSender::SendNil(MsgId::OpenFreeCoins); }, "FreeCoinsWnd",
         "_LookAdsBtn", coins, [](Fixture&) { return 90; }, true},
        {"piggy", [](Fixture& f) { f.PressHome("_PigBtn"); }, "PigRewardWnd", "_LookAdsBtn",
         [](Fixture& f) { return f.Home()->PiggyWindow()->Views(); }, [](Fixture&) { return 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        // An ASSERT that fails in a helper returns from that helper only. Without this check the
        // row would go on with a game that is not ready; the return ends the whole test, later
        // rows included.
        if (HasFatalFailure()) {
            return;
        }
        c.open(*this);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(h_->StepUntil([&] { return Shown(c.window) != nullptr; }, 240)) << c.window << " opens";
        core::BaseWindow* window = Shown(c.window);
        ASSERT_TRUE(h_->StepUntil([] { return core::MsgSender::HasVideo(); }, 600)) << "a video loads";
        h_->Step(30);
        // Read once the window is up, so that whatever changed on the way to it does not count as
        // payment.
        const int32_t before = c.paid(*this);

        // Left before its countdown ended: nothing is paid and the window stays.
        PressUi(window->Component(), c.button);
        h_->RunFor(0.5);
        ASSERT_TRUE(screen_->IsOpen()) << "the video button shows the house ad";
        h_->RunFor(1.0);
        EXPECT_FALSE(screen_->Watched());
        TapAd("_SkipBtn");
        EXPECT_FALSE(screen_->IsOpen());
        // Gives a late payment time to arrive before the balance is compared.
        h_->RunFor(3.0);
        EXPECT_EQ(c.paid(*this), before) << "a skipped video pays nothing";
        EXPECT_EQ(Shown(c.window), window) << "the window waits";
        EXPECT_FALSE(window->IsClosing());
        EXPECT_FALSE(services::ZoUtilsAds::HasPending()) << "the request was answered";

        // The next one, watched until its close button shows, pays.
        ASSERT_TRUE(h_->StepUntil([] { return core::MsgSender::HasVideo(); }, 60 * 40))
            << "another video loads";
        h_->Step();
        PressUi(window->Component(), c.button);
        h_->RunFor(0.5);
        ASSERT_TRUE(screen_->IsOpen());
        // With the half second above, this stops about half a second short of the countdown's end,
        // and the 1.5 seconds below carry it about one second past. For a countdown of 10 seconds
        // that would be 9.5 and then 11.
        h_->RunFor(engine::sdk::DesktopAdNetwork::kRewardedSeconds - 1.0);
        EXPECT_EQ(c.paid(*this), before) << "nothing is paid before the countdown ends";
        h_->RunFor(1.5);
        EXPECT_TRUE(screen_->Watched());
        TapAd("_CloseBtn");
        EXPECT_FALSE(screen_->IsOpen());
        const int32_t pays = c.pays(*this);
        EXPECT_GT(pays, 0);
        // Waits for the exact sum, so a wrong amount lets the wait run out and the message shows
        // what was paid and owed.
        EXPECT_TRUE(h_->StepUntil([&] { return c.paid(*this) == before + pays; }, 600))
            << c.paid(*this) << " after " << before << ", owed " << pays;
        if (c.closes) {
            EXPECT_TRUE(h_->StepUntil([&] { return Shown(c.window) == nullptr; }, 600)) << "the window goes";
        }
        // Without this, the next Launch would build a second harness while the old one still
        // lives, since the new object is made before h_ lets go of the old.
        Quit();
    }
}

}  // namespace
