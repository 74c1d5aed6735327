#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace game {

class IPlayWindow;

// The click component of a tile model. A press paints the tile in the select
// colour; the release paints it back and, while board input is on and the game
// window is the window the window manager reports for the banner (no other game
// window lies above it), sends the tap (Voxa3dTouch with this model's transform)
// unless the touch turned the shape on its way.
// A hint flash pulses between the two colours, rising only while board input is on.
class BoxsRootClick : public engine::Component {
public:
    static constexpr float kPulseSpeed = 2.0f;

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    // Whether a release now would send the tap, board input aside: the game window
    // of this tile is the one WindowManager reports for the banner.
    bool GameWindowOnTop() const;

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
    // The game window whose board holds the tile (set by the board); no taps without one.
    const IPlayWindow* playWindow = nullptr;

private:
    void Paint(const glm::vec4& color);
};

}  // namespace game
