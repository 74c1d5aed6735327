#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class GComponent;
}

namespace game {

class IPlayWindow;
class TilesGroup;
class Voxa3DUI;

// The row of seven slots at the bottom of the game window that tapped tiles fly
// into. A new tile goes directly after the tiles of its own kind, so equal kinds
// stand together; the frame after a tile lands, every kind with three arrived
// tiles loses three of them (they shrink away and each sends a star), and the
// tiles behind close the gap once the shrinking ones are gone. Seven tiles
// without a triple lock the tray until it is cleared.
//
// The list may hold more than seven tiles for a moment while a triple waits for
// its tiles to land; the ones past the seventh sit on the last slot.
class SlotTray {
public:
    static constexpr int32_t kSlots = 7;
    static constexpr const char* kTileComName = "_TileCom";
    static constexpr const char* kMatchSound = "3DTRX_消除";
    // Depth in front of the fly-box camera at which tray tiles sit.
    static constexpr float kSlotDepth = 10.0f;
    // A tile entering the tray, and tiles moving to another slot.
    static constexpr float kInSpeed = 0.006f;
    static constexpr float kInAccel = 0.00009f;
    static constexpr float kShiftSpeed = 0.005f;
    static constexpr float kShiftAccel = 0.00035f;
    static constexpr int32_t kVibrateMs = 30;
    static constexpr int32_t kVibrateStrength = 100;

    // Finds the window's "_TileCom" and computes the slots from it.
    explicit SlotTray(IPlayWindow& window);
    ~SlotTray();
    SlotTray(const SlotTray&) = delete;
    SlotTray& operator=(const SlotTray&) = delete;

    // The slots' places from the children "0" to "6" of "_TileCom": on screen for
    // the stars, and in the world (through the fly-box camera) for the tiles. The
    // first call also makes the slot markers whose turn the tray tiles take.
    void ComputeSlots();

    // Sends tile to its slot; true when the tray is (now) locked full.
    bool Insert(Voxa3DUI& tile);
    // The rightmost tile, taken out of the tray; nullptr when it is empty.
    Voxa3DUI* PopLast();
    bool HasTiles() const { return !tiles_.empty(); }
    bool HasRoomForTwo() const { return kSlots - static_cast<int32_t>(tiles_.size()) > 1; }
    // The kind of the first arrived pair (kinds by first appearance in the tray).
    // Without a pair: -1 when pairOnly, else the kind seen last (-1 for no arrived tile).
    int32_t FindKind(bool pairOnly);
    // Unlocks and gives every tile (in the slots and shrinking) back to the pool.
    void Clear();
    void Tick(float deltaMs);

    // The length of the run of equal kinds that ends the tray, or 3 as soon as
    // any run reaches 3.
    int32_t RunLength() const;
    bool Locked() const { return locked_; }
    const std::vector<Voxa3DUI*>& Tiles() const { return tiles_; }
    const std::vector<Voxa3DUI*>& Vanishing() const { return vanishing_; }
    const std::array<glm::vec3, kSlots>& SlotWorld() const { return slotWorld_; }
    const std::array<glm::vec2, kSlots>& SlotUI() const { return slotUI_; }

private:
    static int32_t SlotOf(size_t index);
    void Eliminate();
    void MoveToSlots(size_t from);
    // Groups of the arrived tiles by kind, in order of first appearance.
    void RebuildGroups();
    void ReleaseGroups();

    IPlayWindow& window_;
    // The window's child: the component tree owns it.
    std::weak_ptr<engine::ui::GComponent> tileCom_;
    std::array<glm::vec3, kSlots> slotWorld_{};
    std::array<glm::vec2, kSlots> slotUI_{};
    std::vector<Voxa3DUI*> tiles_;
    std::vector<TilesGroup*> groups_;
    std::vector<Voxa3DUI*> vanishing_;
    bool locked_ = false;
};

}  // namespace game
