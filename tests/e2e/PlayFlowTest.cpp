#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/AutoPlayer.h"
#include "core/app/GameCoreStatus.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/IMsgResult.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/ui/MText.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Ray.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "features/guide/GuidePointer.h"
#include "game/board/BoardRoot.h"
#include "game/board/BoardView.h"
#include "game/board/GameScene.h"
#include "game/layout/LayoutLoader.h"
#include "game/play/ComboDisplay.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/StarFlights.h"
#include "game/play/StarLabel.h"
#include "game/play/TimeBar.h"
#include "game/play/ToolBar.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/CollectTask.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ContinueWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelWnd.h"
#include "game/windows/TimeContinueWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::Voxa3DUI;

// The whole game from the splash into its first level, with real taps: a press and
// a release on a tile's collider at the tile's projected screen point, through the
// engine's pointer delivery and the scene's ray cast.
class E2ePlay : public ::testing::Test {
protected:
    struct Target {
        Voxa3DUI* tile;
        glm::vec2 at;
    };

    // What the save holds when the game boots: by default a player who has been through
    // the first-run guide.
    virtual void PrepareSave() {}

    void SetUp() override {
        if (guideDone_) {
            h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        }
        PrepareSave();
        h_.Boot();
        h_.Spy()
            .Watch(MsgId::OpenVoxa3d)
            .Watch(MsgId::FailVoxa3d)
            .Watch(MsgId::Voxa3dTouch)
            .Watch(MsgId::PlayClipSound);
        // From the splash to a level whose tiles have all landed.
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
        startLevel_ = game::GameState::progress.level;
    }

    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    game::Voxa3dGameWnd* Window() const {
        game::GameController* c = Controller();
        return c != nullptr ? c->Window() : nullptr;
    }
    game::BoardRoot& Board() const { return *Window()->Board(); }
    game::SlotTray& Tray() const { return *Window()->Tray(); }

    // Where a tap lands on this tile, as the game playing by itself finds it.
    static std::optional<glm::vec2> TapPoint(const Voxa3DUI& tile) { return app::AutoPlayer::TapPoint(tile); }

    // Every board tile a tap can reach now, by kind.
    // Whether a screen point falls on a button of a window.
    static bool OnAButton(glm::vec2 at) {
        engine::ui::GRoot& root = engine::ui::GRoot::Inst();
        for (std::shared_ptr<engine::ui::GObject> hit = root.HitTest(root.ScreenToUi(at)); hit != nullptr;) {
            if (dynamic_cast<engine::ui::GButton*>(hit.get()) != nullptr) {
                return true;
            }
            engine::ui::GComponent* parent = hit->Parent();
            hit = parent != nullptr && parent != &root ? parent->shared_from_this() : nullptr;
        }
        return false;
    }

    std::map<int32_t, std::vector<Target>> Exposed() const {
        std::map<int32_t, std::vector<Target>> out;
        for (Voxa3DUI* tile : Board().Tiles()) {
            if (std::optional<glm::vec2> at = TapPoint(*tile)) {
                out[tile->kind].push_back({tile, *at});
            }
        }
        return out;
    }

    // Taps a reachable tile of kind; false when there is none.
    bool TapKind(int32_t kind) {
        const auto exposed = Exposed();
        auto it = exposed.find(kind);
        if (it == exposed.end() || it->second.empty()) {
            return false;
        }
        Tap(it->second.front().at);
        return true;
    }

    void Tap(glm::vec2 at) {
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }

    // A tap on the middle of a window's child (a dotted path), in screen pixels.
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        Tap(engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f)));
    }
    bool ChildVisible(const std::shared_ptr<engine::ui::GComponent>& com, const char* name) const {
        auto obj = com != nullptr ? com->GetChild(name) : nullptr;
        return obj != nullptr && obj->Visible();
    }

    // Seven taps of at most two of a kind: the tray locks and the level fails.
    void FillTray() {
        std::map<int32_t, int> inTray;
        for (int taps = 0; taps < 7; ++taps) {
            bool tapped = false;
            for (const auto& [kind, targets] : Exposed()) {
                if (inTray[kind] < 2 && !targets.empty()) {
                    Tap(targets.front().at);
                    ++inTray[kind];
                    tapped = true;
                    break;
                }
            }
            ASSERT_TRUE(tapped) << "no tile to tap after " << taps;
            EXPECT_EQ(Tray().Locked(), taps == 6) << taps;
        }
    }

    // The board cleared three of a kind at a time, each triple vanishing before the next.
    void ClearTheBoard() {
        game::Voxa3dGameWnd* window = Window();
        while (!Board().IsEmpty()) {
            const int32_t kind = Board().FirstKind();
            for (int i = 0; i < 3 && !Board().IsEmpty(); ++i) {
                window->TakeKindToTray(kind);
            }
            if (!Board().IsEmpty()) {
                ASSERT_TRUE(
                    h_.StepUntil([&] { return !Tray().HasTiles() && Tray().Vanishing().empty(); }, 240));
            }
        }
    }

    int Sounds(std::string_view clip) {
        int n = 0;
        for (const auto& seen : h_.Spy().All()) {
            n += seen.id == MsgId::PlayClipSound && seen.text == clip ? 1 : 0;
        }
        return n;
    }

    test::Harness h_{{.boot = false}};
    int32_t startLevel_ = 0;
    bool guideDone_ = true;
};

TEST_F(E2ePlay, TheLaunchStartsTheSavedLevelInTheGameScene) {
    game::Voxa3dGameWnd* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(h_.App().GetScene().ActiveIndex(), game::GameScene::kIndex);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    EXPECT_TRUE(game::GameState::play.boardInput);
    EXPECT_EQ(startLevel_, 1);
    EXPECT_EQ(Board().Count(), game::GameState::play.layout.size());
    // The title is the level's, in the player's language; the tray's seven slots stand
    // in the lower part of the screen, left to right.
    auto title = window->Component()->GetChild("title");
    ASSERT_NE(title, nullptr);
    const std::vector<std::string> one{"1"};
    EXPECT_EQ(title->Text(), core::FormatText(core::Localization::Get("关卡.{0}").value_or("?"), one));
    EXPECT_NE(title->Text().find('1'), std::string::npos);
    const auto& slots = Tray().SlotUI();
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_GT(slots[i].y, 1280.0f * (1.0f - game::BoardView::kTrayShare)) << i;
        EXPECT_LT(slots[i].y, 1280.0f) << i;
        if (i > 0) {
            EXPECT_GT(slots[i].x, slots[i - 1].x) << i;
        }
    }
    // Stars fly to the middle of the star icon.
    auto icon = window->Component()->GetChild("_StarIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_LT(glm::distance(window->StarRootPos(), icon->LocalToGlobal(icon->Size() * 0.5f)), 3.0f);
    EXPECT_FALSE(Exposed().empty());
}

TEST_F(E2ePlay, TheFirstLevelsTipStaysAndATipShownInPlayFades) {
    auto tips = Window()->Component()->GetChildAs<engine::ui::GComponent>("_TipsLabel");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->Visible());
    EXPECT_FLOAT_EQ(tips->Alpha(), 1.0f);
    EXPECT_EQ(tips->GetChild("title")->Text(), core::Localization::Get(game::Voxa3dGameWnd::kFirstLevelTip));
    h_.RunFor(5.0);
    EXPECT_FLOAT_EQ(tips->Alpha(), 1.0f);
    Window()->ShowTip("turn");
    EXPECT_EQ(tips->GetChild("title")->Text(), "turn");
    h_.RunFor(1.0);
    EXPECT_FLOAT_EQ(tips->Alpha(), 1.0f);
    h_.RunFor(3.0);
    EXPECT_LT(tips->Alpha(), 0.01f);
}

TEST_F(E2ePlay, ATappedTileFliesIntoTheTray) {
    const auto exposed = Exposed();
    ASSERT_FALSE(exposed.empty());
    const Target target = exposed.begin()->second.front();
    const size_t before = Board().Count();
    Tap(target.at);
    EXPECT_EQ(h_.Spy().Count(MsgId::Voxa3dTouch), 1);
    ASSERT_EQ(Tray().Tiles().size(), 1u);
    EXPECT_EQ(Tray().Tiles().front(), target.tile);
    EXPECT_EQ(Board().Count(), before - 1);
    EXPECT_GT(Sounds(game::BoardRoot::kPickSound), 0);
    // It lands on the first slot.
    ASSERT_TRUE(h_.StepUntil([&] { return !target.tile->IsFlying(); }, 180));
    EXPECT_LT(glm::distance(target.tile->Position(), Tray().SlotWorld()[0]), 0.05f);
    EXPECT_TRUE(target.tile->IsVisible());
}

TEST_F(E2ePlay, ThreeOfAKindVanishAndTheirStarsCount) {
    // Taps tiles of one kind while one is in reach; taking the front tiles uncovers
    // those behind them. A kind that runs out of reach at two is left in the tray and
    // the next kind is tried (three kinds at two each still leave the tray open).
    const size_t before = Board().Count();
    int32_t matched = -1;
    for (int attempt = 0; attempt < 3 && matched < 0; ++attempt) {
        int32_t kind = -1;
        size_t most = 0;
        for (const auto& [k, targets] : Exposed()) {
            const bool inTray = std::any_of(Tray().Tiles().begin(), Tray().Tiles().end(),
                                            [k = k](const Voxa3DUI* t) { return t->kind == k; });
            if (!inTray && targets.size() > most) {
                kind = k, most = targets.size();
            }
        }
        ASSERT_GT(most, 0u) << "nothing left to tap";
        int tapped = 0;
        while (tapped < 3 && TapKind(kind)) {
            ++tapped;
        }
        if (tapped == 3) {
            matched = kind;
        }
    }
    ASSERT_GE(matched, 0) << "no kind could be tapped three times";
    const size_t taken = before - Board().Count();
    ASSERT_TRUE(
        h_.StepUntil([&] { return Tray().Tiles().size() == taken - 3 && Tray().Vanishing().empty(); }, 240));
    EXPECT_TRUE(std::none_of(Tray().Tiles().begin(), Tray().Tiles().end(),
                             [matched](const Voxa3DUI* t) { return t->kind == matched; }));
    EXPECT_EQ(Sounds(game::SlotTray::kMatchSound), 1);
    EXPECT_EQ(game::GameState::play.comboCount, 1);
    EXPECT_EQ(game::GameState::play.levelStars, 1);
    EXPECT_EQ(Window()->Combo()->ShownLabel(), 0);
    // The stars fly to the counter and burst there.
    ASSERT_TRUE(h_.StepUntil([&] { return Window()->Flights()->Count() == 0; }, 600));
    EXPECT_EQ(Window()->Stars()->Shown(), 1);
    auto label = Window()->Component()->GetChild("_StarLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "1");
    EXPECT_GE(Sounds("3DTRX_星星收获"), 3);
    EXPECT_FALSE(Tray().Locked());
    EXPECT_EQ(h_.Spy().Count(MsgId::FailVoxa3d), 0);
}

TEST_F(E2ePlay, ASeventhTileWithoutATripleFailsAndTheFirstContinueIsFree) {
    FillTray();
    // A tap on a locked tray takes nothing.
    const size_t left = Board().Count();
    const auto exposed = Exposed();
    ASSERT_FALSE(exposed.empty());
    Tap(exposed.begin()->second.front().at);
    EXPECT_EQ(Board().Count(), left);
    EXPECT_EQ(Tray().Tiles().size(), 7u);

    // The fail comes half a second after the seventh tap.
    h_.RunFor(0.3);
    EXPECT_EQ(h_.Spy().Count(MsgId::FailVoxa3d), 0);
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 30));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
    EXPECT_FALSE(game::GameState::play.boardInput);
    EXPECT_EQ(Sounds(game::GameController::kFailSound), 1);

    // The continue window, with the free offer of the first one ever; its close button
    // shows only after a moment.
    game::ContinueWnd* cont = Controller()->ContinueWindow();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->IsShown());
    auto com = cont->Component();
    EXPECT_TRUE(ChildVisible(com, "_FreeBtn"));
    EXPECT_FALSE(ChildVisible(com, "_LookAdsBtn"));
    EXPECT_EQ(com->GetChildByPath("_CoinBuy._DescLabel")->Text(), "600");
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(game::ContinueWnd::kPrefKey, 0), 1);
    ASSERT_NE(cont->CloseButton(), nullptr);
    EXPECT_FLOAT_EQ(cont->CloseButton()->Alpha(), 0.0f);
    h_.RunFor(1.0);
    EXPECT_FLOAT_EQ(cont->CloseButton()->Alpha(), 0.0f);
    h_.RunFor(1.6);
    EXPECT_FLOAT_EQ(cont->CloseButton()->Alpha(), 1.0f);

    // Continuing puts every tray tile back on the board and play resumes in the same level.
    PressUi(com, "_FreeBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 60));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);
    EXPECT_EQ(game::GameState::progress.level, startLevel_);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_FALSE(Tray().Locked());
    EXPECT_EQ(Board().Count(), game::GameState::play.layout.size());
    EXPECT_EQ(Sounds(game::GameController::kReviveSound), 1);

    // And play goes on: a tap takes a tile again.
    h_.RunFor(1.0);
    const auto again = Exposed();
    ASSERT_FALSE(again.empty());
    Tap(again.begin()->second.front().at);
    EXPECT_EQ(Tray().Tiles().size(), 1u);
}

TEST_F(E2ePlay, GivingUpStartsTheLevelAgainAndTheNextFailOffersCoinsAndAVideo) {
    FillTray();
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 60));
    h_.Step();
    game::ContinueWnd* cont = Controller()->ContinueWindow();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->IsShown());
    // The free offer declined: the close button gives up, and the same level starts again.
    h_.RunFor(2.6);
    ASSERT_NE(cont->CloseButton(), nullptr);
    PressUi(cont->BottomPanel(), "_CloseBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::OpenVoxa3d) == 2; }, 120));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    EXPECT_EQ(game::GameState::progress.level, startLevel_);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_FALSE(Tray().Locked());
    EXPECT_EQ(Board().Count(), game::GameState::play.layout.size());
    ASSERT_TRUE(h_.StepUntil([&] { return !Board().DropInPending(); }, 900));

    // The second fail: no free offer, though the first was declined.
    FillTray();
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 2; }, 60));
    h_.Step();
    ASSERT_TRUE(cont->IsShown());
    auto com = cont->Component();
    EXPECT_FALSE(ChildVisible(com, "_FreeBtn"));
    EXPECT_TRUE(ChildVisible(com, "_LookAdsBtn"));
    // No video can be shown here: the button is off and the window stays.
    h_.Step();
    EXPECT_FALSE(com->GetChild("_LookAdsBtn")->Enabled());
    // Too few coins: the shop is asked for, nothing is spent and the window stays.
    h_.Spy().Watch(MsgId::OpenShop).Watch(MsgId::UseCoin);
    PressUi(com, "_CoinBuy");
    h_.RunFor(0.5);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenShop), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::UseCoin), 0);
    EXPECT_TRUE(cont->IsShown());
    EXPECT_FALSE(cont->IsClosing());
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
}

TEST_F(E2ePlay, TheCoinContinueSpendsTheWalletsCoinsAndPlaysOn) {
    // A new player holds 100 coins; the continue costs 600.
    ASSERT_EQ(core::MsgSender::GetCoin(), 100);
    FillTray();
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 60));
    h_.Step();
    game::ContinueWnd* cont = Controller()->ContinueWindow();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->IsShown());
    h_.RunFor(2.6);
    core::MsgSender::SendInt(MsgId::InCome, 500);
    ASSERT_EQ(core::MsgSender::GetCoin(), 600);
    h_.Spy().Watch(MsgId::OpenShop).Watch(MsgId::RefashCoin);
    PressUi(cont->Component(), "_CoinBuy");
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 240));
    EXPECT_EQ(core::MsgSender::GetCoin(), 0);
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt("ZoCoin", -1), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenShop), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::RefashCoin), 1);
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
}

TEST_F(E2ePlay, ASwipeTurnsTheShapeAndTakesNoTile) {
    engine::Transform* root = Board().RootTransform();
    ASSERT_NE(root, nullptr);
    // A point beside the shape, where the ray meets no tile.
    glm::vec2 from{60.0f, 1300.0f};
    engine::Camera* camera = engine::Camera::Main();
    engine::RaycastHit hit;
    ASSERT_FALSE(engine::Physics::Raycast(camera->ScreenPointToRay(from), hit, camera->FarClipPlane(),
                                          camera->CullingMask()));
    const glm::quat before = root->Rotation();
    h_.Press(from);
    h_.Step();
    for (int i = 1; i <= 12; ++i) {
        h_.Move(from + glm::vec2(30.0f * static_cast<float>(i), -6.0f * static_cast<float>(i)));
        h_.Step();
    }
    EXPECT_FALSE(game::GameState::play.boardInput);
    h_.Release(from + glm::vec2(360.0f, -72.0f));
    h_.Step();
    EXPECT_TRUE(game::GameState::play.boardInput);
    h_.RunFor(0.5);
    // The shape follows the finger and comes to rest; nothing went to the tray.
    EXPECT_LT(std::abs(glm::dot(before, root->Rotation())), 0.99f);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_EQ(h_.Spy().Count(MsgId::Voxa3dTouch), 0);
}

TEST_F(E2ePlay, ASwipeThatStartsOnATileTurnsTheShapeInsteadOfTakingIt) {
    const auto exposed = Exposed();
    ASSERT_FALSE(exposed.empty());
    const Target target = exposed.begin()->second.front();
    const glm::quat before = Board().RootTransform()->Rotation();
    h_.Press(target.at);
    h_.Step();
    for (int i = 1; i <= 20; ++i) {
        h_.Move(target.at + glm::vec2(0.0f, 12.0f * static_cast<float>(i)));
        h_.Step();
    }
    h_.Release(target.at + glm::vec2(0.0f, 240.0f));
    h_.Step();
    h_.RunFor(0.5);
    EXPECT_LT(std::abs(glm::dot(before, Board().RootTransform()->Rotation())), 0.9999f);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_EQ(h_.Spy().Count(MsgId::Voxa3dTouch), 0);
}

TEST_F(E2ePlay, AnEmptyBoardWinsThroughTheLevelAndWinWindowsToTheNextLevel) {
    game::Voxa3dGameWnd* window = Window();
    ClearTheBoard();
    EXPECT_TRUE(game::GameState::play.timerFrozen);
    EXPECT_TRUE(window->WinPending());
    h_.RunFor(2.2);
    EXPECT_EQ(game::GameState::progress.level, startLevel_);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);

    // The level window: the stars with the time bonus, the confetti after 0.6 s.
    ASSERT_TRUE(h_.StepUntil(
        [&] { return Controller()->LevelWindow() != nullptr && Controller()->LevelWindow()->IsShown(); },
        60));
    game::LevelWnd* level = Controller()->LevelWindow();
    EXPECT_EQ(Sounds(game::GameController::kWinSound), 1);
    EXPECT_EQ(Sounds(game::LevelWnd::kStarSound), 1);
    const int32_t stars = game::GameState::play.levelStars;
    EXPECT_GT(stars, 0);
    EXPECT_EQ(level->Component()->GetChild("_StarCom")->Text(), std::to_string(stars));
    EXPECT_FALSE(level->ConfettiFired());
    h_.RunFor(0.7);
    EXPECT_TRUE(level->ConfettiFired());
    EXPECT_EQ(Sounds(game::LevelWnd::kCheerSound), 1);

    // After 2 s it closes by itself and the win window comes.
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
        },
        120));
    EXPECT_FALSE(level->IsOpen());
    game::GameOverWnd* over = Controller()->GameOverWindow();
    auto com = over->Component();
    EXPECT_EQ(com->GetChild("_StarTitle")->Text(), std::to_string(stars));
    EXPECT_EQ(game::GameState::progress.level, startLevel_);
    // The pointer sweeps the wheel and lights the segment it is over.
    h_.RunFor(0.9);
    auto pointer = com->GetChildByPath("zhuanpan._TopBtn");
    ASSERT_NE(pointer, nullptr);
    EXPECT_GT(pointer->X(), 0.0f);
    EXPECT_EQ(over->LitSegment(), game::GameOverWnd::SegmentAt(pointer->X()));
    EXPECT_EQ(com->GetChild("_LookAdsBtn")->Text(), std::to_string(over->Reward()));

    // Next: the level counts as completed and the next one starts.
    PressUi(com, "_NoThanks");
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::OpenVoxa3d) == 2; }, 60));
    h_.Step();
    EXPECT_FALSE(over->IsOpen());
    EXPECT_EQ(game::GameState::progress.level, startLevel_ + 1);
    EXPECT_GT(game::GameState::progress.stars, 0);
    EXPECT_FALSE(game::GameState::play.timerFrozen);
    EXPECT_EQ(game::GameState::play.levelStars, 0);
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    EXPECT_EQ(Board().Count(), game::GameState::play.layout.size());
    EXPECT_GT(Board().Count(), 0u);
    EXPECT_FALSE(Tray().HasTiles());
}

TEST_F(E2ePlay, HomeInTheWinWindowStillAdvancesTheLevel) {
    h_.Spy().Watch(MsgId::CloseVoxa3d).Watch(MsgId::ShowInterstitial);
    ClearTheBoard();
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
        },
        600));
    PressUi(Controller()->GameOverWindow()->Component(), "_HomeBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::CloseVoxa3d) == 1; }, 60));
    EXPECT_EQ(game::GameState::progress.level, startLevel_ + 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);
    // Level 2 is not above 5: no interstitial.
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 0);
}

// A level with a time limit (level 6: 220 s).
class E2ePlayTimed : public E2ePlay {
protected:
    void PrepareSave() override { h_.Store().SetInt(game::GameState::kLevelKey, 6); }

    // Taps until a triple has vanished (the clock starts with its star).
    void MakeATriple() {
        for (int attempt = 0; attempt < 3 && game::GameState::play.levelStars == 0; ++attempt) {
            int32_t kind = -1;
            size_t most = 0;
            for (const auto& [k, targets] : Exposed()) {
                const bool inTray = std::any_of(Tray().Tiles().begin(), Tray().Tiles().end(),
                                                [k = k](const Voxa3DUI* t) { return t->kind == k; });
                if (!inTray && targets.size() > most) {
                    kind = k, most = targets.size();
                }
            }
            ASSERT_GT(most, 0u);
            for (int tapped = 0; tapped < 3 && TapKind(kind); ++tapped) {
            }
            h_.StepUntil([&] { return game::GameState::play.levelStars > 0; }, 120);
        }
        ASSERT_GT(game::GameState::play.levelStars, 0);
    }
};

TEST_F(E2ePlayTimed, RunningOutOfTimeFailsOnceTakesNoTapsAndTheContinueAddsAMinute) {
    ASSERT_EQ(startLevel_, 6);
    ASSERT_EQ(game::GameState::play.timeLimitMs, 220000);
    auto bar = Window()->Component()->GetChildAs<engine::ui::GProgressBar>("_TimeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Visible());
    // The clock waits for the first star.
    h_.RunFor(1.0);
    EXPECT_EQ(game::GameState::play.timeLeftMs, 220000);
    MakeATriple();
    h_.RunFor(1.0);
    EXPECT_LT(game::GameState::play.timeLeftMs, 220000);

    // Near the end: the alarm, then the fail.
    game::GameState::play.timeLeftMs = 31000;
    h_.RunFor(1.2);
    EXPECT_EQ(Sounds(game::TimeBar::kAlarmSound), 1);
    game::GameState::play.timeLeftMs = 300;
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) == 1; }, 60));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
    for (const auto& seen : h_.Spy().All()) {
        if (seen.id == MsgId::FailVoxa3d) {
            EXPECT_EQ(seen.value, game::GameController::kTimeUp);
        }
    }

    // A swipe that ends switches board input back on; a tap still takes nothing.
    const size_t onBoard = Board().Count();
    const size_t inTray = Tray().Tiles().size();
    h_.Press({60.0f, 1300.0f});
    h_.Step();
    h_.Move({200.0f, 1300.0f});
    h_.Step();
    h_.Release({200.0f, 1300.0f});
    h_.Step();
    // The tap is on a tile the continue window leaves uncovered by its buttons: it is the
    // board that must take nothing.
    for (const auto& [kind, targets] : Exposed()) {
        const glm::vec2 at = targets.front().at;
        if (!OnAButton(at)) {
            Tap(at);
            break;
        }
    }
    EXPECT_EQ(Board().Count(), onBoard);
    EXPECT_EQ(Tray().Tiles().size(), inTray);
    EXPECT_EQ(h_.Spy().Count(MsgId::FailVoxa3d), 1);

    // The time continue window, free the first time; no continue window of the tray.
    game::TimeContinueWnd* cont = Controller()->TimeContinueWindow();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->IsShown());
    EXPECT_EQ(Controller()->ContinueWindow(), nullptr);
    auto com = cont->Component();
    EXPECT_TRUE(ChildVisible(com, "_FreeBtn"));
    EXPECT_EQ(com->GetChild("_DescLabel")->Text(), "+60s");
    EXPECT_EQ(cont->AdsPos(), 6);
    const int64_t before = game::GameState::play.timeLeftMs;

    // Continuing: three alarm clocks fly into the time bar, then play resumes a minute richer.
    PressUi(com, "_FreeBtn");
    h_.Step();
    EXPECT_TRUE(cont->IsClosing());
    EXPECT_EQ(cont->AdsPos(), 0);
    EXPECT_EQ(Sounds(game::TimeContinueWnd::kClockSound), 1);
    h_.RunFor(1.3);
    EXPECT_EQ(cont->ClocksLaunched(), 3);
    EXPECT_TRUE(cont->IsOpen());
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 120));
    h_.Step();
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    // A minute more, less the frame that ran since.
    EXPECT_LE(game::GameState::play.timeLeftMs, before + game::GameController::kExtraTimeMs);
    EXPECT_GT(game::GameState::play.timeLeftMs, before + game::GameController::kExtraTimeMs - 100);
    EXPECT_EQ(game::GameState::progress.level, 6);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);
}

TEST_F(E2ePlay, TheGameWindowAnswersWhetherItIsUpAndClosesOnRequest) {
    core::IMsgResult* up = core::MsgSender::SendNil(MsgId::Voxa3dExsit);
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->AsBool());
    h_.Spy().Watch(MsgId::OpenMain);
    const int mains = h_.Spy().Count(MsgId::OpenMain);
    core::IMsgResult* closed = core::MsgSender::SendNil(MsgId::CloseVoxa3d);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->AsBool());
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), mains + 1);
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::OVER);
    EXPECT_FALSE(Window()->IsShown());
    EXPECT_TRUE(Board().IsEmpty());
    EXPECT_FALSE(core::MsgSender::SendNil(MsgId::Voxa3dExsit)->AsBool());
    // Nothing plays on behind the closed window.
    h_.RunFor(1.0);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1);
    EXPECT_TRUE(Board().IsEmpty());
}

// A level of the daily collection task: its icon's triples fill the collection bar.
class E2ePlayCollect : public E2ePlay {
protected:
    static constexpr int32_t kIcon = 1;
    void PrepareSave() override {
        h_.Store().SetInt(game::GameState::kLevelKey, game::CollectTask::kMinLevel);
        h_.Store().SetInt(game::CollectTask::kTargetKey, 6);
        h_.Store().SetInt(game::CollectTask::kDayKey, game::CollectTask::Today());
        h_.Store().SetInt(game::CollectTask::kTimeKey, game::CollectTask::kDurationMs);
        h_.Store().SetInt(game::CollectTask::kIconKey, kIcon);
    }
};

TEST_F(E2ePlayCollect, AnIconTripleRaisesTheCollectionBar) {
    ASSERT_TRUE(game::GameState::CollectActive());
    game::Voxa3dGameWnd* window = Window();
    EXPECT_EQ(window->Component()->GetController("_CollectModel")->SelectedIndex(), 1);
    auto bar = window->Component()->GetChildAs<engine::ui::GProgressBar>("_CollectBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->Max(), 6.0);
    EXPECT_DOUBLE_EQ(bar->Value(), 0.0);
    auto icon = bar->GetChild("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Icon(), "skins3/" + core::CubeItemTable::Instance().GetIconName(kIcon));
    ASSERT_NE(Board().TileOfKind(kIcon, 2), nullptr) << "the layout plants the icon in threes";
    for (int i = 0; i < 3; ++i) {
        window->TakeKindToTray(kIcon);
    }
    ASSERT_TRUE(h_.StepUntil([&] { return game::GameState::CollectCount() == 1; }, 240));
    EXPECT_DOUBLE_EQ(bar->Value(), 1.0);
    EXPECT_EQ(game::GameState::play.comboCount, 1);
}

// A first run: the guide takes the first three taps.
class E2ePlayGuide : public E2ePlay {
protected:
    E2ePlayGuide() { guideDone_ = false; }

    void Swipe(glm::vec2 from, glm::vec2 by) {
        h_.Press(from);
        h_.Step();
        for (int i = 1; i <= 10; ++i) {
            h_.Move(from + by * (static_cast<float>(i) / 10.0f));
            h_.Step();
        }
        h_.Release(from + by);
        h_.Step();
    }
};

TEST_F(E2ePlayGuide, TheFirstThreeTapsTakeTheGuidesTilesThenATurnEndsTheGuide) {
    const game::GuideSteps* guide = Controller()->Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->active);
    EXPECT_EQ(guide->step, 1);
    EXPECT_EQ(h_.Store().GetInt(game::GuideSteps::kPrefKey, 0), 1);
    // The hand points at the third guide tile, which glows.
    ASSERT_NE(features::GuidePointer::Pointer(), nullptr);
    EXPECT_FALSE(features::GuidePointer::Hidden());
    game::Voxa3DUI* first = Board().TileOfKind(game::GuideSteps::kGuideKind, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Window()->GuideTile(), first);
    EXPECT_TRUE(first->IsHighlighted());

    // Whatever is tapped, the guide's tiles go to the tray.
    for (int tap = 0; tap < 3; ++tap) {
        game::Voxa3DUI* next = Window()->GuideTile();
        ASSERT_NE(next, nullptr) << tap;
        const auto exposed = Exposed();
        ASSERT_FALSE(exposed.empty());
        Tap(exposed.rbegin()->second.front().at);
        ASSERT_EQ(Tray().Tiles().size(), static_cast<size_t>(tap + 1)) << tap;
        EXPECT_EQ(Tray().Tiles().back(), next) << tap;
        EXPECT_EQ(next->kind, game::GuideSteps::kGuideKind);
    }
    EXPECT_EQ(guide->step, 4);
    EXPECT_EQ(Window()->Component()->GetController("_GuideRotate")->SelectedIndex(), 1);
    auto hint = Window()->Component()->GetChildByPath("_RotateCom.title");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->Text().find("360°"), std::string::npos);
    ASSERT_TRUE(h_.StepUntil([&] { return !Tray().HasTiles() && Tray().Vanishing().empty(); }, 240));

    // Taps rest until the shape is turned.
    const size_t left = Board().Count();
    Tap(Exposed().begin()->second.front().at);
    EXPECT_EQ(Board().Count(), left);
    Swipe({60.0f, 1300.0f}, {300.0f, -60.0f});
    EXPECT_FALSE(guide->active);
    EXPECT_TRUE(features::GuidePointer::Hidden());
    EXPECT_EQ(Window()->Component()->GetController("_GuideRotate")->SelectedIndex(), 0);
    h_.RunFor(0.5);

    // From now on a tap takes the tile it lands on.
    const auto exposed = Exposed();
    ASSERT_FALSE(exposed.empty());
    const Target target = exposed.begin()->second.front();
    Tap(target.at);
    ASSERT_EQ(Tray().Tiles().size(), 1u);
    EXPECT_EQ(Tray().Tiles().front(), target.tile);
}

// Level 5: both tools are unlocked.
class E2ePlayTools : public E2ePlay {
protected:
    void PrepareSave() override { h_.Store().SetInt(game::GameState::kLevelKey, 5); }

    std::shared_ptr<engine::ui::GComponent> Button(const char* name) const {
        return Window()->Component()->GetChildAs<engine::ui::GComponent>(name);
    }
    // A tap on the middle of a tool button, in screen pixels.
    void Press(const char* name) {
        auto button = Button(name);
        ASSERT_NE(button, nullptr);
        Tap(engine::ui::GRoot::Inst().UiToScreen(button->LocalToGlobal(button->Size() * 0.5f)));
    }
    bool TrayAtRest() const {
        return Tray().Vanishing().empty() && std::none_of(Tray().Tiles().begin(), Tray().Tiles().end(),
                                                          [](const Voxa3DUI* t) { return t->IsFlying(); });
    }
};

TEST_F(E2ePlayTools, UndoSendsTheLastTrayTileHomeAndTheHintCompletesATriple) {
    game::ToolBar* tools = Window()->Tools();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->TipPage(), game::ToolBar::kUsesLeft);
    EXPECT_EQ(tools->BackPage(), game::ToolBar::kUsesLeft);
    EXPECT_EQ(Button(game::ToolBar::kBackName)->Text(), "5");
    EXPECT_TRUE(Button(game::ToolBar::kBackName)->GetChild(game::ToolBar::kFreeName)->Visible());
    EXPECT_EQ(Button(game::ToolBar::kBackName)->GetChild("_Label")->Text(),
              core::Localization::Get(game::ToolBar::kBackLabelKey).value_or("?"));

    // An undo on an empty tray spends nothing, but the badge has been seen.
    Press(game::ToolBar::kBackName);
    EXPECT_EQ(game::GameState::progress.backs, 5);
    EXPECT_FALSE(Button(game::ToolBar::kBackName)->GetChild(game::ToolBar::kFreeName)->Visible());
    EXPECT_EQ(h_.Store().GetInt(game::ToolBar::kBackFreeKey, 0), 1);

    // A tapped tile comes back.
    const size_t full = Board().Count();
    const auto exposed = Exposed();
    ASSERT_FALSE(exposed.empty());
    const Target target = exposed.begin()->second.front();
    Tap(target.at);
    ASSERT_EQ(Tray().Tiles().size(), 1u);
    ASSERT_TRUE(h_.StepUntil([&] { return TrayAtRest(); }, 120));
    Press(game::ToolBar::kBackName);
    EXPECT_FALSE(Tray().HasTiles());
    EXPECT_EQ(Board().Count(), full);
    EXPECT_EQ(game::GameState::progress.backs, 4);
    EXPECT_EQ(Button(game::ToolBar::kBackName)->Text(), "4");
    EXPECT_EQ(Sounds(game::Voxa3dGameWnd::kUndoSound), 1);
    h_.RunFor(1.0);
    EXPECT_TRUE(target.tile->IsIdle());
    EXPECT_LT(glm::distance(target.tile->Position(), target.tile->AnchorPosition()), 1e-3f);

    // A hint on an empty tray: three of the first board tile's kind, which vanish.
    const int32_t first = Board().FirstKind();
    Press(game::ToolBar::kTipName);
    ASSERT_EQ(Tray().Tiles().size(), 3u);
    for (const Voxa3DUI* t : Tray().Tiles()) {
        EXPECT_EQ(t->kind, first);
    }
    EXPECT_EQ(game::GameState::progress.tips, 4);
    EXPECT_EQ(Sounds(game::ToolBar::kTipSound), 1);
    EXPECT_EQ(h_.Store().GetInt(game::ToolBar::kTipFreeKey, 0), 1);
    ASSERT_TRUE(h_.StepUntil([&] { return !Tray().HasTiles() && Tray().Vanishing().empty(); }, 240));
    EXPECT_EQ(Board().Count(), full - 3);

    // A pair in the tray: one more of its kind completes it.
    const int32_t kind = Board().FirstKind();
    Window()->TakeKindToTray(kind);
    Window()->TakeKindToTray(kind);
    ASSERT_TRUE(h_.StepUntil([&] { return TrayAtRest(); }, 120));
    Press(game::ToolBar::kTipName);
    EXPECT_EQ(Tray().Tiles().size(), 3u);
    EXPECT_EQ(game::GameState::progress.tips, 3);

    // With no hint left, nothing is taken.
    ASSERT_TRUE(h_.StepUntil([&] { return !Tray().HasTiles() && Tray().Vanishing().empty(); }, 240));
    game::GameState::progress.tips = 0;
    tools->Refresh(false);
    EXPECT_EQ(tools->TipPage(), game::ToolBar::kNoneLeft);
    const size_t left = Board().Count();
    Press(game::ToolBar::kTipName);
    EXPECT_EQ(Board().Count(), left);
    EXPECT_FALSE(Tray().HasTiles());
}

TEST_F(E2ePlay, TheToolsStayHiddenOnTheFirstLevel) {
    for (const char* name : {game::ToolBar::kTipName, game::ToolBar::kBackName}) {
        auto button = Window()->Component()->GetChild(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->Visible()) << name;
    }
}

// What a damaged save or a broken layout leaves: a level that still starts.
class E2ePlayStart : public ::testing::Test {
protected:
    static game::Voxa3dGameWnd* Window(test::Harness& h) {
        auto* c = h.Registry() != nullptr ? h.Registry()->Find<game::GameController>() : nullptr;
        return c != nullptr ? c->Window() : nullptr;
    }
    static bool Shown(test::Harness& h) {
        game::Voxa3dGameWnd* w = Window(h);
        return w != nullptr && w->IsShown();
    }
};

TEST_F(E2ePlayStart, ASavedLevelBelowOneStartsTheFirstLevel) {
    test::Harness h({.boot = false});
    h.Store().SetInt(game::GameState::kLevelKey, -4);
    engine::Log::SetStderr(false);
    h.Boot();
    const bool shown = h.StepUntil([&] { return Shown(h) && Window(h)->Board()->Count() > 0; }, 900);
    engine::Log::SetStderr(true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(game::GameState::progress.level, 1);
    game::LayoutLoader first;
    ASSERT_TRUE(first.Load(1));
    EXPECT_EQ(Window(h)->Board()->Count(), game::GameState::play.layout.size());
}

TEST_F(E2ePlayStart, ALevelWithoutALayoutLeavesTheBoardEmptyButTheGameStanding) {
    test::Harness h;
    engine::Assets::SetMemoryFile("cfg/layout/1", "1,2\n");
    engine::Log::SetStderr(false);
    const bool shown = h.StepUntil([&] { return Shown(h); }, 900);
    h.RunFor(3.0);
    engine::Log::SetStderr(true);
    ASSERT_TRUE(shown);
    game::Voxa3dGameWnd* window = Window(h);
    EXPECT_TRUE(window->Board()->IsEmpty());
    EXPECT_FALSE(window->WinPending());
    engine::Scene& scene = h.App().GetScene();
    EXPECT_EQ(scene.ActiveIndex(), game::GameScene::kIndex);
    EXPECT_NE(game::GameScene::Rig(scene), nullptr);
    EXPECT_NE(scene.Find(game::GameScene::kLightName), nullptr);
    EXPECT_NE(scene.Find(game::GameScene::kBoardRootName), nullptr);
    EXPECT_EQ(window->Tray()->SlotUI().size(), 7u);
    EXPECT_TRUE(window->IsShown());
}

}  // namespace
