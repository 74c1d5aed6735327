#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace core {
class IWindow;
}

namespace game {

// The click component of a tile model. A press paints the tile in the select
// colour; the release paints it back and, while board input is on and the game
// window is the window the window manager reports for the banner (no other game
// window lies above it), sends the tap (Voxa3dTouch with this model's transform).
// A hint flash pulses between the two colours, rising only while board input is on.
class BoxsRootClick : public engine::Component {
public:
    static constexpr float kPulseSpeed = 2.0f;

    // The play screen's window: taps go through only while WindowManager's banner
    // window is this one. The play screen sets it when it opens and clears it when
    // it goes.
    static core::IWindow* GameWindow;
    // What a release does while no game window is set: false (no tap) unless a
    // caller without windows (a tool, a test) says otherwise.
    static bool TapsWithoutGameWindow;
    // Whether a release now would send the tap, board input aside.
    static bool GameWindowOnTop();
    // Both statics back to their start values.
    static void ResetForTests();

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    void Press();
    void Release();
    void SetHighlight(bool flag);

    // The colour of a pressed tile and of the hint flash's peak.
    glm::vec4 SelectColor{0.0f, 1.0f, 0.0f, 1.0f};
    // The material's colour when the component started.
    glm::vec4 baseColor{1.0f};
    float blend = 0.0f;
    bool rising = false;
    bool pressed = false;
    bool highlighted = false;
    float pulseSpeed = kPulseSpeed;

private:
    void Paint(const glm::vec4& color);
};

}  // namespace game
