#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardShifter.h"
#include "game/board/OccupancyIndex.h"
#include "game/layout/PVec.h"

namespace engine {
class Transform;
}

namespace game {

class IPlayWindow;
class Voxa3DUI;

// The tiles still on the 3D shape. It builds them from the level's layout and
// lets them drop in layer by layer, finds the tile a tap hit and takes it off,
// hides buried tiles, tells the player to turn the shape when no tile is left on
// screen, and after every pick checks that a triple can still be reached
// (highlighting one on the first levels). The order of the tile list is the order
// of the drop-in, of the shift and of every search.
//
// An index of the occupied grid points follows every tile that leaves, returns or
// moves through the board's own calls; code that changes a board tile's home
// otherwise calls Reindex.
class BoardRoot {
public:
    static constexpr const char* kRootName = "BoxRoot";
    static constexpr const char* kPickSound = "3DTRX_选中";
    static constexpr const char* kOffScreenTip = "超出棋盘了！{0}请旋转一下！";
    static constexpr int32_t kDropInBudgetMs = 2000;
    static constexpr int32_t kDropInMaxStepMs = 50;
    static constexpr int32_t kLandSoundEveryMs = 80;

    // On the scene object "BoxRoot" of the active scene (logged when there is none).
    explicit BoardRoot(IPlayWindow& window);
    BoardRoot(IPlayWindow& window, engine::Transform& root);
    ~BoardRoot();
    BoardRoot(const BoardRoot&) = delete;
    BoardRoot& operator=(const BoardRoot&) = delete;

    // Milliseconds between two tiles of the drop-in: 2000 / count, at most 50; 0 for no tiles.
    static int32_t DropInStepMs(size_t count);
    // Seconds from the start of the drop-in to the first exposure check.
    static float DropInSeconds(size_t count);

    // Builds the level's board from GameState's layout and starts the drop-in.
    void Init();
    // Sorts the tiles: model 1, 2, 3 by x, y, z (dir 1 ascending, -1 descending),
    // with a second key when those are equal; model 4 farthest from the centre
    // first. Tiles equal in every key keep their order.
    void Sort(int model, int dir);
    // The idle board tile whose model is transform, taken off the board; nullptr
    // when the tap hit none (or one still moving).
    Voxa3DUI* PickByTransform(const engine::Transform* transform);
    void Take(Voxa3DUI& tile);
    // The first tile of kind, taken off the board and made visible (buried ones too).
    Voxa3DUI* TakeKind(int32_t kind);
    // The n-th (0-based) tile of kind in board order; the last one of the kind when
    // there are fewer; nullptr when there is none.
    Voxa3DUI* TileOfKind(int32_t kind, int n) const;
    // A tile back from the tray, at the end of the list.
    void Add(Voxa3DUI& tile);
    void AfterPick();
    // Every tile back to the pool; a pending drop-in check is dropped.
    void Clear();
    // Every tile's tick in board order; then, once the drop-in's time is up, the
    // first exposure and triple check.
    void Tick(float deltaMs);
    bool IsEmpty() const { return tiles_.empty(); }
    // The kind of the first tile; -1 on an empty board.
    int32_t FirstKind() const;
    size_t Count() const { return tiles_.size(); }
    Voxa3DUI* Item(size_t i) const { return i < tiles_.size() ? tiles_[i] : nullptr; }
    const std::vector<Voxa3DUI*>& Tiles() const { return tiles_; }

    // The tile's home becomes to (kind kept from to) and its model slides there.
    void SlideTile(Voxa3DUI& tile, const PVec& to);
    // The occupancy index rebuilt from the tiles' homes.
    void Reindex();
    const OccupancyIndex& Occupancy() const { return occupied_; }

    engine::Transform* RootTransform() const { return root_.Get(); }
    IPlayWindow& Window() const { return window_; }
    BoardAnalyzer& Analyzer() { return analyzer_; }
    BoardShifter& Shifter() { return shifter_; }
    // The drop-in's exposure check has not run yet.
    bool DropInPending() const { return dropInPending_; }

    // The rearrangement of the board, called by AfterPick when no triple can be
    // reached; its owner supplies it (unset: nothing happens).
    std::function<void()> reshuffle;

private:
    void AfterDropIn();
    void TipWhenOffScreen();
    void Forget(Voxa3DUI& tile);

    IPlayWindow& window_;
    engine::WeakRef<engine::Transform> root_;
    std::vector<Voxa3DUI*> tiles_;
    OccupancyIndex occupied_;
    BoardAnalyzer analyzer_;
    BoardShifter shifter_;
    // The drop-in's first check counts down in the board's own ticks, on the clock
    // the tiles fall by: a pause holds both.
    float dropInLeftMs_ = 0.0f;
    bool dropInPending_ = false;
};

}  // namespace game
