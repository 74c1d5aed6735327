/*
 * Turns mouse presses on a tile model into colour changes and, on release, into a tap message.
 * OnMouseDown and OnMouseUp share a static flag with RotateController that tells a tap from a turn
 * of the shape, while Update pulses the colour of a pressed or hinted tile. Painting back relies
 * on the colour that Awake records.
 */
#include "game/tile/BoxsRootClick.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/ui/WindowManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/board/IPlayWindow.h"
#include "game/board/RotateController.h"
#include "game/state/GameState.h"

namespace game {

bool BoxsRootClick::GameWindowOnTop() const {
    const core::WindowManager* windows = core::WindowManager::Instance;
    const core::IWindow* listed = playWindow != nullptr ? playWindow->ListedWindow() : nullptr;
    // The null test on the listed window matters: without it, a missing game window would equal a
    // missing banner window and count as on top.
    return listed != nullptr && windows != nullptr && windows->BannerWindow() == listed;
}

void BoxsRootClick::Awake() {
    if (auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>()) {
        // Read before any painting, since a later read could record the select colour as the base.
        baseColor = renderer->GetMaterial().Color();
    }
}

void BoxsRootClick::Paint(const glm::vec4& color) {
    if (auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>()) {
        renderer->GetMaterial().SetColor(color);
    }
}

void BoxsRootClick::Update() {
    if (!pressed && !highlighted) {
        return;
    }
    // At speed 2 a delta of 0.1 moves the blend by 0.2, so about five such frames cross the whole
    // range.
    const float step = engine::Time::DeltaTime() * pulseSpeed;
    if (rising && GameState::play.boardInput) {
        blend += step;
        if (blend > 1.0f) {
            rising = false;
        }
    } else {
        blend -= step;
        if (blend < 0.0f) {
            rising = true;
        }
    }
    // The blend overshoots its ends by part of a step before it turns, so it is clamped for the
    // mix.
    Paint(glm::mix(baseColor, SelectColor, std::clamp(blend, 0.0f, 1.0f)));
}

void BoxsRootClick::OnMouseDown() {
    RotateController::touchOnTile = true;
    Press();
}

void BoxsRootClick::OnMouseUp() {
    // The engine hands the release to the UI first, whose touch end turns board
    // input back on; a touch that turned the shape has cleared the flag its press set.
    const bool turnedShape = !RotateController::touchOnTile;
    // Cleared for the next touch, but only after its value has been read above.
    RotateController::touchOnTile = false;
    Release();
    if (!turnedShape && GameState::play.boardInput && GameWindowOnTop()) {
        core::MsgSender::SendTransform(core::MsgId::Voxa3dTouch, &GetTransform());
    }
}

void BoxsRootClick::Press() {
    pressed = true;
    Paint(SelectColor);
    blend = 1.0f;
}

void BoxsRootClick::Release() {
    pressed = false;
    Paint(baseColor);
    // A release also ends a hint flash; otherwise the next Update would paint over the base colour
    // just restored.
    highlighted = false;
    blend = 1.0f;
}

void BoxsRootClick::SetHighlight(bool flag) {
    highlighted = flag;
    blend = 1.0f;
}

}  // namespace game
