/*
 * Finds an effect by scanning the rows in order, since the name is not the table's key, and loads
 * its bytes. A failed load ends the search, even if a later row has the same name.
 */
#include "core/data/tables/EffectTable.h"

#include "engine/assets/Assets.h"

namespace core {

std::optional<ResourceData> EffectTable::LoadByName(std::string_view name) {
    const std::vector<Effect>* all = All();
    if (all == nullptr) {
        return std::nullopt;
    }
    for (const Effect& row : *all) {
        if (row.Name == name) {
            auto bytes = engine::Assets::LoadBytes(row.URL);
            if (!bytes) {
                return std::nullopt;
            }
            return ResourceData{row.URL, std::move(*bytes)};
        }
    }
    return std::nullopt;
}

}  // namespace core
