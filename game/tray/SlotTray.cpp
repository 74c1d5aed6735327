/*
 * Keeps the row of collected tiles in order and clears three of a kind. Insert puts a tile next to
 * its own kind and sends it and those behind it to their slots. Tick steps the row, and when a
 * tile taken from the board has arrived it calls Eliminate, which moves complete triples to a
 * second list, where they shrink before returning to the pool. Insert locks the tray when it is
 * full without a triple, and Clear unlocks it. The lists hold plain pointers to pooled tiles, so a
 * tile has to leave its list before or as it is released.
 */
#include "game/tray/SlotTray.h"

#include <algorithm>
#include <string>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/IPlayWindow.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/TilesGroup.h"

namespace game {

SlotTray::SlotTray(IPlayWindow& window) : window_(window), tileCom_(window.TileCom()) {
    ComputeSlots();
}

SlotTray::~SlotTray() {
    Clear();
}

// With seven slots, indexes 6, 7 and 8 all give slot 6, so surplus tiles share the last place.
int32_t SlotTray::SlotOf(size_t index) {
    return static_cast<int32_t>(std::min(index, static_cast<size_t>(kSlots - 1)));
}

void SlotTray::ComputeSlots() {
    std::shared_ptr<engine::ui::GComponent> tileCom = tileCom_.lock();
    // The component is held weakly and asked for again once it is gone or disposed.
    if (tileCom == nullptr || tileCom->IsDisposed()) {
        tileCom = window_.TileCom();
        tileCom_ = tileCom;
    }
    if (tileCom == nullptr) {
        engine::Log::Error(std::string("SlotTray: the game window has no \"") + kTileComName + "\"");
        return;
    }
    CameraCenter* rig = window_.Rig();
    const engine::Camera* flyBox = rig != nullptr ? rig->FlyBox : nullptr;
    // Without this camera the UI points are still filled in, while slotWorld_ keeps the values it
    // had.
    if (flyBox == nullptr) {
        engine::Log::Error("SlotTray: no fly-box camera to place the tray's tiles with");
    }
    const engine::ui::GRoot& ui = engine::ui::GRoot::Inst();
    for (int32_t i = 0; i < kSlots; ++i) {
        std::shared_ptr<engine::ui::GObject> slot = tileCom->GetChild(std::to_string(i));
        if (slot == nullptr) {
            engine::Log::Error(std::string("SlotTray: \"") + kTileComName + "\" has no slot child \"" +
                               std::to_string(i) + "\"");
            continue;
        }
        const auto k = static_cast<size_t>(i);
        slotUI_[k] = slot->LocalToGlobal({1.0f, 1.0f});
        if (flyBox != nullptr) {
            const glm::vec2 screen = ui.UiToScreen(slot->LocalToGlobal({0.0f, 0.0f}));
            slotWorld_[k] = flyBox->ScreenToWorldPoint({screen.x, screen.y, kSlotDepth});
        }
    }
    if (rig != nullptr) {
        rig->CreateSlotMarkers(slotWorld_);
    }
}

// markFlying is false here and true in Insert, since only the new tile is on its way in. FlyTo
// starts nothing for a tile already within 0.1 of its slot.
void SlotTray::MoveToSlots(size_t from) {
    for (size_t j = from; j < tiles_.size(); ++j) {
        const int32_t slot = SlotOf(j);
        tiles_[j]->FlyTo(slotWorld_[static_cast<size_t>(slot)], kShiftSpeed, slot, kShiftAccel, false);
    }
}

// The result tells whether the tray is locked after the call. A tray that is already locked
// returns true and does not take the tile.
bool SlotTray::Insert(Voxa3DUI& tile) {
    if (locked_) {
        return true;
    }
    size_t index = tiles_.size();
    // The search runs from the back to find the place after the last tile of the same kind. With
    // kinds A B B C, a new B gets index 3, giving A B B B C; a new kind goes to the end.
    for (size_t i = tiles_.size(); i > 0; --i) {
        if (tiles_[i - 1]->IsKind(tile.kind)) {
            index = i;
            break;
        }
    }
    if (index > tiles_.size()) {
        engine::Log::Error("超出：" + std::to_string(index) + ";" + std::to_string(kSlots));
        return locked_;
    }
    // The tile goes into the list right after its kind even past the seventh place (while a
    // triple waits to vanish the tray may hold more than seven); only the slot it flies to is
    // the last one. Clamping the place itself would split the run before it.
    tiles_.insert(tiles_.begin() + static_cast<std::ptrdiff_t>(index), &tile);
    const int32_t slot = SlotOf(index);
    tile.FlyTo(slotWorld_[static_cast<size_t>(slot)], kInSpeed, slot, kInAccel, true);
    tile.StartSpin();
    MoveToSlots(index + 1);
    // This holds as soon as the row contains a triple, even while its tiles are still flying in.
    if (RunLength() > 2) {
        window_.ShiftBoard();
    }
    // A full row stays open while it holds a triple, because Eliminate will free its places.
    locked_ = tiles_.size() > static_cast<size_t>(kSlots - 1) && RunLength() < 3;
    return locked_;
}

// Returns 3 at the first run of three, otherwise the length of the last run and not the longest: A
// A B gives 1. It therefore only answers whether a triple exists. An empty row gives 0.
int32_t SlotTray::RunLength() const {
    int32_t run = 0;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        run = (i > 0 && tiles_[i]->kind == tiles_[i - 1]->kind) ? run + 1 : 1;
        if (run == 3) {
            return 3;
        }
    }
    return run;
}

void SlotTray::Tick(float deltaMs) {
    bool arrived = false;
    // By index: nothing here adds tiles, but a tile's tick may play a sound whose handler does.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // The tile's Tick stands left of the || so that it runs for each tile; the other way
        // round, one arrival would keep the later tiles from moving.
        arrived = tiles_[i]->Tick(deltaMs) || arrived;
    }
    bool released = false;
    // Going backwards lets an entry be erased without shifting those still to be visited.
    for (size_t i = vanishing_.size(); i > 0; --i) {
        Voxa3DUI* tile = vanishing_[i - 1];
        if (tile->TickShrink(deltaMs)) {
            vanishing_.erase(vanishing_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            core::ObjectPool::Instance().Release(tile);
            released = true;
        }
    }
    // The gap left by a triple closes only now, when a shrunken tile is gone.
    if (released) {
        MoveToSlots(0);
    }
    // This comes after the shrink loop, so newly matched tiles start to shrink in the next tick.
    if (arrived) {
        Eliminate();
    }
}

void SlotTray::ReleaseGroups() {
    for (TilesGroup* group : groups_) {
        core::ObjectPool::Instance().Release(group);
    }
    groups_.clear();
}

// Sorts the landed tiles by kind, wherever they stand in the row. The groups follow the order in
// which the kinds first appear.
void SlotTray::RebuildGroups() {
    ReleaseGroups();
    for (Voxa3DUI* tile : tiles_) {
        if (tile->IsFlying()) {
            continue;
        }
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [tile](const TilesGroup* g) { return g->Kind() == tile->kind; });
        if (it == groups_.end()) {
            groups_.push_back(TilesGroup::Get());
            // push_back may move the storage and make the old iterator invalid, so it is taken
            // again.
            it = groups_.end() - 1;
        }
        (*it)->Add(*tile);
    }
}

void SlotTray::Eliminate() {
    // RunLength counts tiles still in flight but the groups leave them out, so a run can pass this
    // check before enough of its tiles have landed.
    if (RunLength() < 3) {
        return;
    }
    RebuildGroups();
    bool eliminated = false;
    for (const TilesGroup* group : groups_) {
        if (group->Triples() > 0) {
            window_.OnTriples(static_cast<int32_t>(group->Triples()), group->Kind());
        }
        if (group->TripleTiles() < 3) {
            continue;
        }
        for (size_t i = 0; i < group->TripleTiles(); ++i) {
            Voxa3DUI* tile = group->Item(i);
            auto it = std::find(tiles_.begin(), tiles_.end(), tile);
            if (it != tiles_.end()) {
                tiles_.erase(it);
            }
            // A duration of 0 leaves the end to the scale alone: the tile is released in the tick
            // in which it reaches zero.
            tile->StartShrink(0.0f);
            // The clamp keeps the array index in range.
            window_.AddStarFlight(slotUI_[static_cast<size_t>(std::clamp(tile->slotIndex, 0, kSlots - 1))]);
            vanishing_.push_back(tile);
            eliminated = true;
        }
    }
    if (eliminated) {
        core::MsgSender::PlayClipSound(kMatchSound);
        core::MsgSender::SendInt2(core::MsgId::SetVibrator, kVibrateMs, kVibrateStrength);
    }
    ReleaseGroups();
}

// Takes the tile at the end of the row, which need not be the newest, since Insert may place one
// in the middle. It is not released here, so the caller has to see to it.
Voxa3DUI* SlotTray::PopLast() {
    if (tiles_.empty()) {
        return nullptr;
    }
    Voxa3DUI* tile = tiles_.back();
    tiles_.pop_back();
    return tile;
}

// Prefers the first kind with exactly two landed tiles. A B B C gives B; A B C gives C, or kNoKind
// when only a pair will do.
int32_t SlotTray::FindKind(bool pairOnly) {
    RebuildGroups();
    int32_t kind = PVec::kNoKind;
    for (const TilesGroup* group : groups_) {
        if (group->Count() == 2) {
            kind = group->Kind();
            break;
        }
    }
    if (kind == PVec::kNoKind && !pairOnly && !groups_.empty()) {
        kind = groups_.back()->Kind();
    }
    // The groups point at tray tiles that may go back to the pool before the next pass.
    ReleaseGroups();
    return kind;
}

void SlotTray::Clear() {
    locked_ = false;
    ReleaseGroups();
    std::vector<Voxa3DUI*> tiles;
    // The list is emptied before the releases, so code that runs during them does not find tiles
    // already given back.
    tiles.swap(tiles_);
    for (Voxa3DUI* tile : tiles) {
        core::ObjectPool::Instance().Release(tile);
    }
    // Without this, the swap would put the released pointers into vanishing_.
    tiles.clear();
    tiles.swap(vanishing_);
    for (Voxa3DUI* tile : tiles) {
        core::ObjectPool::Instance().Release(tile);
    }
}

}  // namespace game
