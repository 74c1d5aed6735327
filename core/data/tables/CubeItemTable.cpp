/*
 * Answers a tile kind's texture or texture name by id, and draws a kind at random. The draw picks
 * a row position and then reads that row's id, so the ids may have gaps.
 */
#include "core/data/tables/CubeItemTable.h"

#include "core/data/Random.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace core {

std::shared_ptr<const engine::Texture> CubeItemTable::GetIcon(int32_t id) {
    const CubeItems* row = Get(id);
    if (row == nullptr) {
        return nullptr;
    }
    return engine::Assets::LoadTexture("skins3/" + row->icon_name);
}

std::string CubeItemTable::GetIconName(int32_t id) {
    const CubeItems* row = Get(id);
    return row == nullptr ? std::string() : row->icon_name;
}

int32_t CubeItemTable::RandomId() {
    const std::vector<CubeItems>* all = All();
    // Also keeps a range of 0 away from Random::Below.
    if (all == nullptr || all->empty()) {
        engine::Log::Error("CubeItem表没有数据，无法随机选取");
        return 0;
    }
    return (*all)[static_cast<size_t>(Random::Below(static_cast<int32_t>(all->size())))].id;
}

}  // namespace core
