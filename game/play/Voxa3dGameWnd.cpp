/*
 * Runs the play window of a level: OnOpen builds the tray, the board and the display parts,
 * SetupLevel prepares them for each level and PlayTick drives them. Player taps, guide taps and
 * TakeKindToTray all meet in SelectBox, which puts the tile into the tray and decides whether the
 * level ends. Undo and ReturnAllFromTray carry tiles the other way. Fail, star conversion and win
 * wait on three timers that ClearBoard and OnDestroyed cancel. Stock, collection counts and the
 * frozen timer live in GameState, not in the window.
 */
#include "game/play/Voxa3dGameWnd.h"

#include <string>
#include <utility>

#include "core/app/AppParam.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/ui/MText.h"
#include "core/ui/UiUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Timers.h"
#include "engine/ui/Transition.h"
#include "game/board/BoardRoot.h"
#include "game/board/BoardShifter.h"
#include "game/board/BoardView.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/RotateController.h"
#include "game/play/BoardReshuffler.h"
#include "game/play/ComboDisplay.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/StarFlights.h"
#include "game/play/StarLabel.h"
#include "game/play/TimeBar.h"
#include "game/play/ToolBar.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace game {
namespace {

constexpr const char* kGuideRotateName = "_GuideRotate";
constexpr const char* kCollectModel = "_CollectModel";

}  // namespace

std::function<std::unique_ptr<IOnlineButton>(const std::shared_ptr<engine::ui::GComponent>&)>
    Voxa3dGameWnd::MakeOnlineButton;

void Voxa3dGameWnd::ResetForTests() {
    MakeOnlineButton = nullptr;
}

Voxa3dGameWnd::Voxa3dGameWnd(GameController& controller) : controller_(controller) {}

Voxa3dGameWnd::~Voxa3dGameWnd() {
    DropPlayParts();
}

int32_t Voxa3dGameWnd::Layer() const {
    return core::AppParam::UILayer;
}

// Callers keep the returned timer in a member, so that a pending fail or win can be cancelled when
// the level is cleared or the window destroyed.
engine::ScopedTimer Voxa3dGameWnd::Later(float seconds, std::function<void()> fn) {
    if (engine::Scheduler* scheduler = engine::Scheduler::Instance()) {
        return scheduler->Delay(seconds, std::move(fn), engine::TimeBase::Scaled);
    }
    // Without the game's scheduler (a window shown on its own) the UI's clock stands in.
    engine::Log::Warning("Voxa3dGameWnd: no scheduler; the level's delays run on the UI's clock");
    return engine::ui::Timers::CallLater(seconds, std::move(fn));
}

// Failure leaves rig_ empty, and SetupLevel searches again while it is; users of Rig() therefore
// have to test for nullptr.
void Voxa3dGameWnd::FindRig() {
    engine::Scene* scene = engine::Scene::Active();
    CameraCenter* rig = scene != nullptr ? GameScene::Rig(*scene) : nullptr;
    if (rig == nullptr) {
        engine::Log::Error("Voxa3dGameWnd: the active scene has no camera rig");
        rig_.Reset();
        return;
    }
    rig_ = engine::WeakRef<CameraCenter>(rig, rig->LifeToken());
}

CameraCenter* Voxa3dGameWnd::Rig() const {
    return rig_.Get();
}

void Voxa3dGameWnd::OnOpen() {
    auto com = Component();
    auto starRoot = com->GetChild("_StarRoot");
    starRoot_ = starRoot;
    if (starRoot != nullptr) {
        // Measured once per opening, and every star flight added later aims at this stored point.
        starRootPos_ = starRoot->LocalToGlobal({1.0f, 1.0f});
    }
    title_ = com->GetChild("title");
    collectBar_ = com->GetChildAs<engine::ui::GProgressBar>("_CollectBar");
    auto tips = com->GetChildAs<engine::ui::GComponent>("_TipsLabel");
    tips_ = tips;
    if (tips != nullptr) {
        tipText_ = tips->GetChild("title");
    }
    onlineTime_ = com->GetChild("_OnlineTimeBtn");
    rotateCom_ = com->GetChild("_RotateCom");
    tileCom_ = com->GetChildAs<engine::ui::GComponent>(SlotTray::kTileComName);
    auto pause = com->GetChild("_PauseBtn");
    pauseBtn_ = pause;
    if (pause != nullptr) {
        pause->OnClick().Add([](engine::ui::EventContext&) { core::MsgSender::SendNil(core::MsgId::Pause); });
    }
    FindRig();

    // The order matters: the tray reads the slots before the board fills.
    DropPlayParts();
    rotate_ = std::make_unique<RotateController>(*this);
    // The guide is looked up at each call rather than captured, since the controller may have
    // none.
    rotate_->guideHoldsRotation = [this] {
        const GuideSteps* guide = controller_.Guide();
        return guide != nullptr && guide->HoldsRotation();
    };
    tray_ = std::make_unique<SlotTray>(*this);
    board_ = std::make_unique<BoardRoot>(*this);
    reshuffler_ = std::make_unique<BoardReshuffler>(*board_);
    board_->reshuffle = [this] {
        if (reshuffler_ != nullptr) {
            reshuffler_->Reshuffle();
        }
    };
    timeBar_ = std::make_unique<TimeBar>(com, starRoot_);
    // The clock stands still while the tray is locked, so time cannot run on between the filling
    // tap and the delayed fail.
    timeBar_->holds = [this] { return tray_ != nullptr && tray_->Locked(); };
    combo_ = std::make_unique<ComboDisplay>(com);
    starLabel_ = std::make_unique<StarLabel>(com);
    toolbar_ = std::make_unique<ToolBar>(*this);
    // DropPlayParts leaves the flights alone, so a second opening keeps the existing object. Its
    // callback reaches the star label through the window, which lets the label be rebuilt in
    // between.
    if (starFlights_ == nullptr) {
        starFlights_ = std::make_unique<StarFlights>([this] { OnStarArrived(); });
    }
    auto online = com->GetChildAs<engine::ui::GComponent>("_OnlineTimeBtn");
    if (online != nullptr && MakeOnlineButton) {
        onlineBtn_ = MakeOnlineButton(online);
    }
}

// Called before building in OnOpen, in OnDestroyed and in the destructor. Repeated calls are
// harmless because resetting an empty pointer does nothing.
void Voxa3dGameWnd::DropPlayParts() {
    // The reshuffler works on the board, so it goes before it; the board and the tray
    // give their tiles back to the pool as they go.
    reshuffler_.reset();
    board_.reset();
    tray_.reset();
    rotate_.reset();
    timeBar_.reset();
    combo_.reset();
    starLabel_.reset();
    toolbar_.reset();
    onlineBtn_.reset();
}

void Voxa3dGameWnd::OnShown() {
    if (auto title = title_.lock()) {
        core::MTextFormat(*title, kTitleKey, GameState::progress.level);
    }
}

void Voxa3dGameWnd::OnLanguageChanged() {
    OnShown();
    if (toolbar_ != nullptr) {
        toolbar_->SetLabels();
    }
}

// Takes back one tile in a fixed order: the guards, then the stock, then the move. An undo is
// spent only when a tile can really return, and with no stock left the claim window opens while
// tray and board stay as they are.
void Voxa3dGameWnd::Undo() {
    // A full tray waits for its fail and a cleared board for its win: neither takes
    // a tile back, nor spends an undo.
    if (tray_ == nullptr || board_ == nullptr || !tray_->HasTiles() || tray_->Locked() ||
        GameState::play.timerFrozen) {
        return;
    }
    if (!GameState::UseBack(1)) {
        controller_.OpenClaimBack();
        return;
    }
    core::MsgSender::PlayClipSound(kUndoSound);
    // The HasTiles test above is what allows the result to be used without a null check.
    Voxa3DUI* tile = tray_->PopLast();
    tile->StopSpin();
    if (engine::Transform* root = board_->RootTransform()) {
        tile->ReturnTo(*root);
    }
    board_->Add(*tile);
    if (toolbar_ != nullptr) {
        toolbar_->Refresh(false);
    }
}

// Only the stars move here. They are kept out of PlayTick so that their flight does not depend on
// the level being in play.
void Voxa3dGameWnd::OnTick(float deltaMs) {
    if (starFlights_ != nullptr) {
        starFlights_->Tick(deltaMs);
    }
}

// The timers go first because the star and win callbacks hold this window and use its parts.
void Voxa3dGameWnd::OnDestroyed() {
    failLater_.Cancel();
    starsLater_.Cancel();
    winLater_.Cancel();
    DropPlayParts();
}

// Prepares an open window for the level already stored in GameState. The steps build on each
// other: the board is filled, its root turned, the cameras fitted to it, and only then are the
// tray slots computed.
void Voxa3dGameWnd::SetupLevel() {
    if (!IsOpen()) {
        engine::Log::Error("Voxa3dGameWnd: a level set up before the window opened");
        return;
    }
    if (!rig_) {
        FindRig();
    }
    // The icon is set here once per level; later updates from OnTriples change only the count.
    UpdateCollectBar(true);
    if (board_ != nullptr) {
        board_->Init();
    }
    if (combo_ != nullptr) {
        combo_->Hide();
    }
    if (starLabel_ != nullptr) {
        starLabel_->Reset();
    }
    if (toolbar_ != nullptr) {
        toolbar_->Refresh(false);
    }

    // The board root and the rotation controller get the same angles, otherwise the first drag
    // would start from a turn the shape does not have.
    const glm::vec3 start = GameScene::BoardStartAngles();
    if (board_ != nullptr) {
        if (engine::Transform* root = board_->RootTransform()) {
            root->SetEulerAngles(start);
            if (rotate_ != nullptr) {
                rotate_->SetBoardRoot(&root->GetGameObject());
            }
        }
    }
    if (rotate_ != nullptr) {
        rotate_->Reset(start);
    }
    if (CameraCenter* rig = Rig()) {
        // Both cameras share one field of view, which ShowGuidePointer relies on when it projects
        // a board tile through the fly-box camera.
        for (engine::Camera* camera : {rig->GameCamera, rig->FlyBox}) {
            if (camera != nullptr) {
                camera->SetFieldOfView(GameScene::kFieldOfView);
            }
        }
        // The rig stands back for this level's shape before the tray reads its slots
        // through the fly-box camera.
        engine::Transform* root = board_ != nullptr ? board_->RootTransform() : nullptr;
        if (root != nullptr) {
            rig->FitBoard(BoardView::Radius(GameState::play.layout, GameState::play.center),
                          root->Position());
        }
    }
    if (tray_ != nullptr) {
        tray_->ComputeSlots();
    }

    const int32_t level = GameState::progress.level;
    const char* tip = level == 1 ? kFirstLevelTip : (level == 2 || level == 3) ? kTurnTip : "";
    if (auto text = tipText_.lock()) {
        core::SetMText(*text, tip);
    }
    if (auto tips = std::dynamic_pointer_cast<engine::ui::GComponent>(tips_.lock())) {
        // The level's own tip stays; a tip shown during play fades after a while.
        if (engine::ui::Transition* show = tips->GetTransition("show")) {
            show->Stop(true);
        }
        tips->SetVisible(*tip != '\0');
        // A tip shown in the previous level may have faded the label out, so it is made opaque
        // again.
        tips->SetAlpha(1.0f);
    }
    // Both buttons belong to level 2 on.
    const bool buttons = level >= kButtonsFromLevel;
    if (auto pause = pauseBtn_.lock()) {
        pause->SetVisible(buttons);
    }
    // The online gift counts down during play; without its button object there is no
    // countdown to show.
    if (onlineBtn_ != nullptr) {
        onlineBtn_->SetVisible(buttons);
    } else if (auto button = onlineTime_.lock()) {
        button->SetVisible(false);
    }
}

// The tray ticks before the time bar, whose holds callback asks whether the tray is locked; a lock
// set during the tray's tick thus stops the clock in the same frame.
void Voxa3dGameWnd::PlayTick(float deltaMs) {
    if (onlineBtn_ != nullptr) {
        onlineBtn_->Tick(deltaMs);
    }
    if (tray_ != nullptr) {
        tray_->Tick(deltaMs);
    }
    if (timeBar_ != nullptr) {
        timeBar_->Tick(deltaMs);
    }
    if (combo_ != nullptr) {
        combo_->Tick(deltaMs);
    }
    if (board_ != nullptr) {
        board_->Tick(deltaMs);
    }
    if (rotate_ != nullptr) {
        rotate_->Tick(deltaMs);
    }
    if (CameraCenter* rig = Rig()) {
        rig->SpinMarkers(deltaMs);
    }
}

// Sets the text as given, without the MText lookup that SetupLevel uses. The label is made visible
// first because SetupLevel may have hidden it.
void Voxa3dGameWnd::ShowTip(std::string_view text) {
    auto tips = tips_.lock();
    if (auto field = tipText_.lock()) {
        field->SetText(text);
    }
    if (tips == nullptr) {
        return;
    }
    tips->SetVisible(true);
    if (auto com = std::dynamic_pointer_cast<engine::ui::GComponent>(tips)) {
        if (engine::ui::Transition* show = com->GetTransition("show")) {
            show->Play();
        }
    }
}

// The page is switched even when the bar itself is missing: 1 while the level collects a kind, 0
// otherwise. Without an active collection the bar keeps its old numbers.
void Voxa3dGameWnd::UpdateCollectBar(bool withIcon) {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    const bool active = GameState::CollectActive();
    if (engine::ui::Controller* model = com->GetController(kCollectModel)) {
        model->SetSelectedIndex(active ? 1 : 0);
    }
    auto bar = collectBar_.lock();
    if (!active || bar == nullptr) {
        return;
    }
    bar->SetMax(static_cast<double>(GameState::CollectTarget()));
    bar->SetValue(static_cast<double>(GameState::CollectCount()));
    if (withIcon) {
        if (auto icon = bar->GetChild("icon")) {
            const std::string name = core::CubeItemTable::Instance().GetIconName(GameState::CollectIcon());
            icon->SetIcon(name.empty() ? std::string() : "skins3/" + name);
        }
    }
}

// Every triple feeds the combo, but only triples of the wanted kind advance the collection. With
// kind 7 wanted, two triples of kind 7 add 2 and a triple of kind 5 adds nothing.
void Voxa3dGameWnd::OnTriples(int32_t count, int32_t kind) {
    if (combo_ != nullptr) {
        combo_->Add(count);
    }
    if (GameState::CollectActive() && kind == GameState::CollectIcon()) {
        GameState::AddCollected(count);
        UpdateCollectBar(false);
    }
}

void Voxa3dGameWnd::AddStarFlight(glm::vec2 from) {
    if (starFlights_ != nullptr) {
        starFlights_->Add(starRootPos_, from, 1);
    }
}

// The label takes the level's total from GameState instead of adding one, so it does not depend on
// how many stars have landed.
void Voxa3dGameWnd::OnStarArrived() {
    if (starLabel_ != nullptr) {
        starLabel_->Set(GameState::play.levelStars);
    }
}

void Voxa3dGameWnd::ShiftBoard() {
    if (board_ != nullptr) {
        board_->Shifter().Shift();
    }
}

// Turns a tap into a move, unless the tray is locked. An active guide replaces the tapped tile
// with its own, so the transform matters only in normal play, where a tap that picks nothing is
// ignored.
void Voxa3dGameWnd::OnTileTouched(const engine::Transform* transform) {
    if (tray_ == nullptr || board_ == nullptr || tray_->Locked()) {
        return;
    }
    if (GuideSteps* guide = controller_.Guide(); guide != nullptr && guide->active) {
        // The guide's taps take its tiles, wherever they land; after its third, taps
        // rest until the shape has been turned.
        if (!guide->TakesTaps()) {
            return;
        }
        if (Voxa3DUI* tile = board_->TileOfKind(GuideSteps::kGuideKind, guide->TileIndex())) {
            tile->SetHighlight(false);
            // The tile leaves the board before SelectBox, whose test for an empty board would
            // otherwise still count it.
            board_->Take(*tile);
            SelectBox(*tile);
            board_->AfterPick();
        }
        guide->Advance();
        return;
    }
    Voxa3DUI* tile = board_->PickByTransform(transform);
    if (tile == nullptr) {
        return;
    }
    SelectBox(*tile);
    board_->AfterPick();
}

// Expects a tile that is already off the board. A true result from Insert means the tray is full;
// the early return then lets the fail win even if this was also the last tile on the board.
void Voxa3dGameWnd::SelectBox(Voxa3DUI& tile) {
    if (tray_ == nullptr || board_ == nullptr) {
        return;
    }
    if (tray_->Insert(tile)) {
        failLater_ = Later(kFailDelaySeconds, [] { core::MsgSender::SendInt(core::MsgId::FailVoxa3d, 1); });
        return;
    }
    if (!board_->IsEmpty()) {
        return;
    }
    // Freezing comes first so that the remaining time is still there when it is turned into stars
    // after 1 second. The win follows at 2.5 seconds, which leaves 1.5 seconds for the stars to
    // fly. Undo also tests this flag, so the cleared board stays empty meanwhile.
    GameState::play.timerFrozen = true;
    starsLater_ = Later(kStarsDelaySeconds, [this] {
        if (timeBar_ != nullptr) {
            timeBar_->ConvertToStars();
        }
    });
    winLater_ = Later(kWinDelaySeconds, [this] {
        if (combo_ != nullptr) {
            combo_->Hide();
        }
        controller_.Win();
    });
}

// Goes through SelectBox like a tap, so a tile fetched this way can also complete a triple, fill
// the tray or empty the board. A kind with no tile to take changes nothing.
void Voxa3dGameWnd::TakeKindToTray(int32_t kind) {
    if (board_ == nullptr) {
        return;
    }
    if (Voxa3DUI* tile = board_->TakeKind(kind)) {
        SelectBox(*tile);
        board_->AfterPick();
    }
}

// Empties the tray from the right with the same moves as Undo, but spends no stock and plays no
// sound. Without a board root the tiles still rejoin the board, only without the return move.
void Voxa3dGameWnd::ReturnAllFromTray() {
    if (tray_ == nullptr || board_ == nullptr) {
        return;
    }
    engine::Transform* root = board_->RootTransform();
    while (tray_->HasTiles()) {
        Voxa3DUI* tile = tray_->PopLast();
        tile->StopSpin();
        if (root != nullptr) {
            tile->ReturnTo(*root);
        }
        board_->Add(*tile);
    }
    tray_->Clear();
}

// Cancelling comes before clearing; a win left pending from this level would otherwise fire during
// the next one.
void Voxa3dGameWnd::ClearBoard() {
    // What the level had pending dies with it.
    failLater_.Cancel();
    starsLater_.Cancel();
    winLater_.Cancel();
    if (tray_ != nullptr) {
        tray_->Clear();
    }
    if (board_ != nullptr) {
        board_->Clear();
    }
}

// Worked out afresh from the guide's current index, so after Advance the same call yields the next
// tile.
Voxa3DUI* Voxa3dGameWnd::GuideTile() const {
    const GuideSteps* guide = controller_.Guide();
    if (guide == nullptr || !guide->active || board_ == nullptr) {
        return nullptr;
    }
    return board_->TileOfKind(GuideSteps::kGuideKind, guide->TileIndex());
}

// Hides the old pointer before looking for a tile, so an early return leaves none pointing at a
// stale place. The highlight set here is removed by OnTileTouched when the tile is taken.
void Voxa3dGameWnd::ShowGuidePointer() {
    if (GuideSteps::HidePointer) {
        GuideSteps::HidePointer();
    }
    Voxa3DUI* tile = GuideTile();
    CameraCenter* rig = Rig();
    engine::Transform* anchor = tile != nullptr ? tile->Anchor() : nullptr;
    if (anchor == nullptr || rig == nullptr || rig->FlyBox == nullptr) {
        return;
    }
    // The anchor is where the tile rests; the fly-box camera sees it as the game camera does.
    const glm::vec3 screen = rig->FlyBox->WorldToScreenPoint(anchor->Position());
    const glm::vec2 at = engine::ui::GRoot::Inst().ScreenToUi({screen.x, screen.y});
    tile->SetHighlight(true);
    if (GuideSteps::ShowTap) {
        GuideSteps::ShowTap(at);
    }
}

// Shows the hint page, lifts the hint to the top UI layer and plays a swipe if that hook is
// installed. The text fills the key's {0} with a line break and 360°.
void Voxa3dGameWnd::ShowRotateGuide() {
    if (GuideSteps::HidePointer) {
        GuideSteps::HidePointer();
    }
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (engine::ui::Controller* page = com->GetController(kGuideRotateName)) {
        page->SetSelectedIndex(1);
    }
    if (auto hint = rotateCom_.lock()) {
        core::UiUtil::SetLayerRecursive(*hint, core::AppParam::UITopLayer);
        if (auto com2 = std::dynamic_pointer_cast<engine::ui::GComponent>(hint)) {
            if (auto text = com2->GetChild("title")) {
                core::MTextFormat(*text, kRotateGuideKey, std::string("\n360°"));
            }
        }
    }
    // Across the middle of the screen.
    const glm::vec2 centre = core::AppParam::offxy;
    if (GuideSteps::ShowSwipe) {
        // The swipe runs 150 units to either side of the centre: with a centre x of 540 it goes
        // from 390 to 690.
        GuideSteps::ShowSwipe(centre - glm::vec2(kSwipeHalf, 0.0f), centre + glm::vec2(kSwipeHalf, 0.0f));
    }
}

// Only the page goes back to 0. The swipe pointer stays until HidePointer runs, as it does at the
// start of both guide displays.
void Voxa3dGameWnd::HideRotateGuide() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (engine::ui::Controller* page = com->GetController(kGuideRotateName)) {
        page->SetSelectedIndex(0);
    }
}

namespace {
// Constructed during static initialization, which puts the reset into the registry without a call
// from elsewhere.
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Game, "game::Voxa3dGameWnd",
                                                 &Voxa3dGameWnd::ResetForTests};
}  // namespace

}  // namespace game
