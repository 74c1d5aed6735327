// What the browser test (tests/web) asks the running game, from the page's console:
// the saved progress, the board and the tray, and where a finger could take a tile or
// press a button, in the canvas's own pixels. The game never calls these.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "core/app/MainScript.h"
#include "core/app/ManagerRegistry.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/ui/GObject.h"
#include "engine/ui/GRoot.h"
#include "features/audio/SoundMgr.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"

namespace {

game::GameController* Controller() {
    const core::MainScript* main = core::MainScript::iinst;
    const core::ManagerRegistry* registry =
        main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
    return registry != nullptr ? registry->Find<game::GameController>() : nullptr;
}

const char* Answer(const nlohmann::json& value) {
    static std::string text;
    text = value.dump();
    return text.c_str();
}

// The first shown object of that name under the UI root, depth first.
std::shared_ptr<engine::ui::GObject> FindShown(const engine::ui::GComponent& parent,
                                               const std::string& name) {
    for (int i = parent.NumChildren() - 1; i >= 0; --i) {
        std::shared_ptr<engine::ui::GObject> child = parent.GetChildAt(i);
        if (child == nullptr || !child->Visible()) {
            continue;
        }
        if (child->Name() == name) {
            return child;
        }
        if (auto com = std::dynamic_pointer_cast<engine::ui::GComponent>(child)) {
            if (auto found = FindShown(*com, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

// {"level": the saved level, "sound": the sound switch, "board": tiles on the shape,
// "tray": tiles in the tray}; board and tray are -1 while no level is on screen.
EMSCRIPTEN_KEEPALIVE const char* voxa_web_state() {
    nlohmann::json state;
    state["level"] = core::PlayerPrefsMgr::GetInt(game::GameState::kLevelKey, 1);
    state["sound"] = core::PlayerPrefsMgr::GetInt(std::string(features::SoundMgr::kSoundKey), 1);
    game::GameController* controller = Controller();
    game::Voxa3dGameWnd* window = controller != nullptr ? controller->Window() : nullptr;
    state["board"] = window != nullptr && window->Board() != nullptr ? int(window->Board()->Count()) : -1;
    state["tray"] = window != nullptr && window->Tray() != nullptr ? int(window->Tray()->Tiles().size()) : -1;
    return Answer(state);
}

// [x, y] of a tile a finger can take now, or null.
EMSCRIPTEN_KEEPALIVE const char* voxa_web_tile_point() {
    game::GameController* controller = Controller();
    game::Voxa3dGameWnd* window = controller != nullptr ? controller->Window() : nullptr;
    if (window == nullptr || window->Board() == nullptr) {
        return Answer(nullptr);
    }
    for (const game::Voxa3DUI* tile : window->Board()->Tiles()) {
        if (std::optional<glm::vec2> at = app::AutoPlayer::TapPoint(*tile)) {
            return Answer({at->x, at->y});
        }
    }
    return Answer(nullptr);
}

// [x, y] of the middle of the shown UI object of that name ("_PauseBtn"), or null.
EMSCRIPTEN_KEEPALIVE const char* voxa_web_object_point(const char* name) {
    std::shared_ptr<engine::ui::GObject> object = FindShown(engine::ui::GRoot::Inst(), name);
    if (object == nullptr) {
        return Answer(nullptr);
    }
    const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(object->LocalToGlobal(object->Size() * 0.5f));
    return Answer({at.x, at.y});
}

}  // extern "C"

extern "C" {

// The names from the object a touch at [x, y] (canvas pixels) begins on up to the root.
EMSCRIPTEN_KEEPALIVE const char* voxa_web_hit(const char* at) {
    float x = 0.0f, y = 0.0f;
    if (std::sscanf(at, "%f,%f", &x, &y) != 2) {
        return Answer(nullptr);
    }
    engine::ui::GRoot& root = engine::ui::GRoot::Inst();
    nlohmann::json names = nlohmann::json::array();
    for (std::shared_ptr<engine::ui::GObject> hit = root.HitTest(root.ScreenToUi({x, y})); hit != nullptr;) {
        names.push_back(hit->Name() + "#" + std::to_string(hit->SortingOrder()));
        engine::ui::GComponent* parent = hit->Parent();
        hit = parent != nullptr && parent != &root ? parent->shared_from_this() : nullptr;
    }
    return Answer(names);
}

}  // extern "C"
