/*
 * Plays the game by pushing made-up pointer events into the engine's input, at most one per
 * Update. An update first sends what waits in queued_, then lets a window in front claim the turn,
 * and only after that looks for a tile to tap. A press goes out at once and its release waits in
 * queued_ for the next update. The board's tile count is kept from one tap to the next turn, to
 * tell whether the tap took a tile or a swipe is due. All waits are measured in unscaled time, so
 * the game's time scale does not stretch them.
 */
#include "app/AutoPlayer.h"

#include <map>
#include <vector>

#include "core/app/GameLauncher.h"
#include "core/app/MainScript.h"
#include "core/app/ManagerRegistry.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/time/Time.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ContinueWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/TimeContinueWnd.h"

namespace app {
namespace {

// Null until both the main script and its launcher exist; the lookups below pass that null on.
const core::ManagerRegistry* Registry() {
    const core::MainScript* main = core::MainScript::iinst;
    return main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
}

game::GameController* Controller() {
    const core::ManagerRegistry* registry = Registry();
    return registry != nullptr ? registry->Find<game::GameController>() : nullptr;
}

features::MainWnd* HomeScreen() {
    const core::ManagerRegistry* registry = Registry();
    const features::MainMgr* mgr = registry != nullptr ? registry->Find<features::MainMgr>() : nullptr;
    return mgr != nullptr ? mgr->Window() : nullptr;
}

// Shown and not on its way out.
bool InFront(const core::BaseWindow* window) {
    return window != nullptr && window->IsShown() && !window->IsClosing();
}

// No other window is shown (a window the player opened over it, say).
bool AloneShown(const core::BaseWindow& window) {
    const core::WindowManager* wm = core::WindowManager::Instance;
    // Without a manager there is no list to search, so the window counts as alone.
    if (wm == nullptr) {
        return true;
    }
    for (const core::IWindow* w : wm->Windows()) {
        if (w != &window && w->IsShown()) {
            return false;
        }
    }
    return true;
}

// The topmost shown window other than this one.
core::BaseWindow* TopShown(const core::BaseWindow& under) {
    const core::WindowManager* wm = core::WindowManager::Instance;
    if (wm == nullptr) {
        return nullptr;
    }
    const std::vector<core::IWindow*>& windows = wm->Windows();
    // The list is walked from its end, where the topmost window is taken to be. The index runs
    // from size down to 1 and reads i - 1, so the unsigned value does not wrap on an empty list.
    for (size_t i = windows.size(); i > 0; --i) {
        core::IWindow* w = windows[i - 1];
        if (w != &under && w->IsShown()) {
            // The first shown window ends the search even when it is no BaseWindow: the cast then
            // gives null and the caller presses nothing.
            return dynamic_cast<core::BaseWindow*>(w);
        }
    }
    return nullptr;
}

}  // namespace

std::optional<glm::vec2> AutoPlayer::TapPoint(const game::Voxa3DUI& tile) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || tile.Visual() == nullptr || !tile.IsVisible() || !tile.IsIdle()) {
        return std::nullopt;
    }
    const glm::vec3 p = camera->WorldToScreenPoint(tile.Position());
    const glm::vec2 at{p.x, p.y};
    engine::RaycastHit hit;
    // A depth of zero or less lies at or behind the camera, where the projected x and y mean
    // nothing. The order matters too: hit is read only after Raycast returned true.
    if (p.z <= 0.0f ||
        !engine::Physics::Raycast(camera->ScreenPointToRay(at), hit, camera->FarClipPlane(),
                                  camera->CullingMask()) ||
        &hit.collider->GetGameObject() != tile.Visual()) {
        return std::nullopt;
    }
    return at;
}

glm::vec2 AutoPlayer::ScreenPoint(const engine::ui::GObject& object) {
    // Half the size is the middle in the object's own coordinates; from there it goes to UI space
    // and then to the pixels pointer events use.
    return engine::ui::GRoot::Inst().UiToScreen(object.LocalToGlobal(object.Size() * 0.5f));
}

void AutoPlayer::Press(const engine::ui::GObject& object) {
    const glm::vec2 at = ScreenPoint(object);
    engine::Input::Push({engine::PointerEvent::Type::Down, at});
    queued_.push_back({engine::PointerEvent::Type::Up, at});
    // Forgetting the window makes the next LookedAt start from zero, so a button that stays up is
    // not pressed again before another full look.
    looking_ = nullptr;
}

bool AutoPlayer::LookedAt(const core::BaseWindow& window, double seconds) {
    const double now = engine::Time::UnscaledTime();
    auto com = window.Component();
    // The component is compared along with the address, so a window that came back with a new
    // component starts a fresh count. The weak pointer does not keep an old component alive.
    if (looking_ != &window || lookingAt_.lock() != com) {
        looking_ = &window;
        lookingAt_ = com;
        lookingSince_ = now;
        return false;
    }
    return now - lookingSince_ >= seconds;
}

// Tries the win window, the fail windows, a window over the home screen and the home screen, in
// that order. It returns true whenever one of them is in front, even with nothing pressed, which
// keeps Update from tapping tiles behind it.
bool AutoPlayer::PressButtons(game::GameController* controller) {
    if (controller != nullptr) {
        // A won level: back to the home screen.
        if (game::GameOverWnd* over = controller->GameOverWindow(); InFront(over)) {
            auto home = over->Component()->GetChild("_HomeBtn");
            if (home != nullptr && LookedAt(*over, kLookSeconds)) {
                Press(*home);
                // Counted at the press that leaves the win window; the home screen below holds
                // this count against levels_.
                ++won_;
            }
            return true;
        }
        // A failed level: the free continue where there is one, else give up.
        const core::BaseWindow* fails[] = {controller->ContinueWindow(), controller->TimeContinueWindow()};
        for (const core::BaseWindow* fail : fails) {
            if (!InFront(fail)) {
                continue;
            }
            auto free = fail->Component()->GetChild("_FreeBtn");
            // Both branches share one look timer. If the close button is there and the free button
            // turns visible 2 s in, it is pressed at once, since more than kLookSeconds have
            // passed.
            if (free != nullptr && free->Visible()) {
                if (LookedAt(*fail, kLookSeconds)) {
                    Press(*free);
                }
            } else if (auto close = fail->CloseButton();
                       close != nullptr && LookedAt(*fail, kGiveUpSeconds)) {
                Press(*close);
            }
            return true;
        }
    }
    // The home screen: the level button, when there is a level to play and a life to play it with.
    features::MainWnd* home = HomeScreen();
    if (InFront(home) && !AloneShown(*home)) {
        // A window over the home screen (the rating request, say): a player closes it.
        core::BaseWindow* over = TopShown(*home);
        auto close = over != nullptr ? over->CloseButton() : nullptr;
        // A close button implies a window, so over may be used here. TopShown tests only for being
        // shown, hence the separate test for closing.
        if (close != nullptr && close->Visible() && !over->IsClosing() && LookedAt(*over, kLookSeconds)) {
            Press(*close);
        }
        return true;
    }
    if (InFront(home)) {
        const bool mayPlay = game::GameState::progress.lives > 0 || game::GameState::play.levelWon;
        auto play = home->Component()->GetChild("_PlayBtn");
        // LookedAt stands last, so the look begins only once the other conditions hold. With
        // levels_ at 2, the second win brings won_ to 2 and the home screen then stays up
        // unpressed.
        if (left_ > 0 && won_ < levels_ && mayPlay && play != nullptr && LookedAt(*home, kLookSeconds)) {
            Press(*play);
            ++plays_;
        }
        return true;
    }
    looking_ = nullptr;
    return false;
}

void AutoPlayer::Update() {
    // Queued events go before everything else, so nothing can slip in between a press and its
    // release.
    if (!queued_.empty()) {
        engine::Input::Push(queued_.front());
        queued_.pop_front();
        // The interval runs from the last queued event, not the first: after a swipe that is the
        // tenth event.
        if (queued_.empty()) {
            nextAt_ = engine::Time::UnscaledTime() + kIntervalSeconds;
        }
        return;
    }
    if (engine::Time::UnscaledTime() < nextAt_) {
        return;
    }
    game::GameController* controller = Controller();
    // Asked before the tap budget is tested, so the player still leaves a finished level when it
    // has no taps left.
    if (PressButtons(controller)) {
        return;
    }
    if (left_ <= 0) {
        return;
    }
    if (controller == nullptr || controller->Status() != core::GameCoreStatus::PLAYER ||
        !game::GameState::play.boardInput || controller->Window() == nullptr ||
        controller->Window()->Board() == nullptr) {
        return;
    }
    const auto tiles = static_cast<int64_t>(controller->Window()->Board()->Count());
    // With 30 tiles before the tap, 30 now means a swipe and 29 means the next tap. The mark is
    // cleared either way, so a swipe is followed by a new tap attempt and not by another swipe.
    if (tilesBeforeTap_ >= 0 && tiles == tilesBeforeTap_) {
        // The last tap took nothing: turn the board instead.
        tilesBeforeTap_ = -1;
        QueueSwipe();
        return;
    }
    tilesBeforeTap_ = -1;
    // With no point to tap nothing is queued and nextAt_ stays in the past, so the choice is tried
    // again on the next update.
    if (std::optional<glm::vec2> at = ChooseTap(*controller)) {
        engine::Input::Push({engine::PointerEvent::Type::Down, *at});
        queued_.push_back({engine::PointerEvent::Type::Up, *at});
        tilesBeforeTap_ = tiles;
        // Tiles are counted when the press is sent, whether or not the tap takes one.
        ++made_;
        --left_;
    }
}

// A drag from right of the middle to the right edge, over the sky between the top bar and the
// shape, in eight steps.
void AutoPlayer::QueueSwipe() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const auto w = static_cast<float>(camera->PixelWidth());
    const auto h = static_cast<float>(camera->PixelHeight());
    // On a 1000 x 2000 picture the drag runs from (550, 340) to (950, 340).
    const glm::vec2 from{w * 0.55f, h * 0.17f};
    const glm::vec2 to{w * 0.95f, h * 0.17f};
    queued_.push_back({engine::PointerEvent::Type::Down, from});
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // Each move covers an eighth of the way, 50 pixels of those 400. The last one already
        // reaches the end point, so the release adds no motion.
        queued_.push_back(
            {engine::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / kSteps)});
    }
    queued_.push_back({engine::PointerEvent::Type::Up, to});
}

std::optional<glm::vec2> AutoPlayer::ChooseTap(game::GameController& controller) const {
    game::Voxa3dGameWnd* window = controller.Window();
    game::BoardRoot* board = window != nullptr ? window->Board() : nullptr;
    game::SlotTray* tray = window != nullptr ? window->Tray() : nullptr;
    if (board == nullptr || tray == nullptr || board->DropInPending() || tray->Locked()) {
        return std::nullopt;
    }
    for (const game::Voxa3DUI* tile : board->Tiles()) {
        if (!tile->IsIdle()) {
            return std::nullopt;  // the board is sliding: wait for it to settle
        }
    }
    // Tap points by tile kind. The map is ordered, so ties below go to the lowest kind. pick
    // points into it, so it must not change once a choice is made.
    std::map<int32_t, std::vector<glm::vec2>> reach;
    for (const game::Voxa3DUI* tile : board->Tiles()) {
        if (std::optional<glm::vec2> at = TapPoint(*tile)) {
            reach[tile->kind].push_back(*at);
        }
    }
    if (reach.empty()) {
        return std::nullopt;
    }
    std::map<int32_t, int> held;
    for (const game::Voxa3DUI* tile : tray->Tiles()) {
        ++held[tile->kind];
    }
    const int room = game::SlotTray::kSlots - static_cast<int>(tray->Tiles().size());
    // A kind the tray holds that the tiles in reach complete, the fullest first.
    int best = 0;
    const std::vector<glm::vec2>* pick = nullptr;
    for (const auto& [kind, count] : held) {
        auto it = reach.find(kind);
        // Two held and one in reach make 3 and need 3 - 2 = 1 free slot. One held needs two in
        // reach and two free slots.
        if (it != reach.end() && count + static_cast<int>(it->second.size()) >= 3 && 3 - count <= room &&
            count > best) {
            best = count;
            pick = &it->second;
        }
    }
    // A kind with three in reach, if the tray has room for them.
    for (auto it = reach.begin(); pick == nullptr && room >= 3 && it != reach.end(); ++it) {
        if (it->second.size() >= 3) {
            pick = &it->second;
        }
    }
    // Else the kind with most tiles in reach.
    if (pick == nullptr) {
        for (const auto& [kind, points] : reach) {
            // Reached even when the tray has too little room for three. The strict comparison
            // keeps the first kind on a tie.
            if (pick == nullptr || points.size() > pick->size()) {
                pick = &points;
            }
        }
    }
    // reach is not empty here and each of its lists got at least one point when it was made, so
    // front() is valid.
    return pick->front();
}

}  // namespace app
