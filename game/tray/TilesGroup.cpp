/*
 * Takes groups from the shared object pool and reads a group's kind off its front tile, so callers
 * must not mix kinds.
 */
#include "game/tray/TilesGroup.h"

#include "core/bus/ObjectPool.h"
#include "game/layout/PVec.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

TilesGroup* TilesGroup::Get() {
    return core::ObjectPool::Instance().Get<TilesGroup>();
}

int32_t TilesGroup::Kind() const {
    return tiles_.empty() ? PVec::kNoKind : tiles_.front()->kind;
}

}  // namespace game
