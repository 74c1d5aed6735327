#include "game/play/BoardReshuffler.h"

#include <vector>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "game/board/BoardRoot.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

int32_t BoardReshuffler::BlockSide(size_t count) {
    size_t m = 1;
    while (m * m * m < count) {
        ++m;
    }
    return static_cast<int32_t>(m - 1);
}

PVec BoardReshuffler::BlockPoint(size_t i, int32_t d, int32_t kind) {
    const auto n = static_cast<int64_t>(i);
    if (d <= 0) {
        // A side of 0: every division gives 0 and every remainder the index.
        return {static_cast<int32_t>(n), 0, 0, kind};
    }
    const int64_t layer = static_cast<int64_t>(d) * d;
    const int64_t inLayer = n % layer;
    return {static_cast<int32_t>(inLayer % d), static_cast<int32_t>(n / layer),
            static_cast<int32_t>(inLayer / d), kind};
}

void BoardReshuffler::Reshuffle() {
    const std::vector<Voxa3DUI*> tiles = board_.Tiles();
    const int32_t d = BlockSide(tiles.size());
    std::vector<PVec> layout;
    layout.reserve(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        layout.push_back(BlockPoint(i, d, tiles[i]->kind));
    }
    GameState::play.layout = layout;
    // The layout's centre moves with the block; the board root stays where it is.
    core::MsgSender::SendNil(core::MsgId::Voxa3DRefash);
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->PathTo(layout[i]);
    }
    board_.Reindex();
}

}  // namespace game
