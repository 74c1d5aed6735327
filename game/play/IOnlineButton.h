#pragma once

namespace game {

// The online gift's button as the game window drives it: shown from level 2 on and
// ticked while a level is played. The gift and its countdown belong to a layer above
// this one; the app's wiring tells the window how to build the button.
class IOnlineButton {
public:
    virtual ~IOnlineButton() = default;
    virtual void SetVisible(bool visible) = 0;
    // Scaled game milliseconds since the previous tick.
    virtual void Tick(float deltaMs) = 0;
};

}  // namespace game
