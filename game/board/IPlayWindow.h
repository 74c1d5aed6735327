#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

namespace core {
class IWindow;
}
namespace engine::ui {
class GComponent;
}

namespace game {

class CameraCenter;
class SlotTray;

// What the board and the tray ask of the game window: the window shows combos,
// stars and tips, shifts the board when a triple forms, owns the tray and the UI
// component whose children mark the tray's slots.
class IPlayWindow {
public:
    virtual ~IPlayWindow() = default;

    // count triples of kind were eliminated in one pass (combo, stars, the daily collection).
    virtual void OnTriples(int32_t count, int32_t kind) = 0;
    // A star flies from this point (global UI coordinates) to the star counter.
    virtual void AddStarFlight(glm::vec2 from) = 0;
    // A triple has formed in the tray: the board's shift mode acts.
    virtual void ShiftBoard() = 0;
    // A short message over the board.
    virtual void ShowTip(std::string_view text) = 0;
    // The window's child "_TileCom", whose children "0" to "6" mark the tray's slots;
    // nullptr while the window has none.
    virtual std::shared_ptr<engine::ui::GComponent> TileCom() const = 0;
    // The tray of this window; nullptr before it exists.
    virtual SlotTray* Tray() const = 0;
    // The camera rig of the game scene the window plays in; nullptr without one.
    virtual CameraCenter* Rig() const = 0;
    // This window as the window manager lists it: tiles take taps only while it is
    // the banner window (no other game window lies above it).
    virtual const core::IWindow* ListedWindow() const = 0;
};

}  // namespace game
