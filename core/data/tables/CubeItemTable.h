#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/CubeItems.h"
#include "engine/assets/Texture.h"

namespace core {

// The "CubeItem" table: tile kinds and their textures.
class CubeItemTable final : public SingletonTable<CubeItemTable, CubeItems> {
public:
    static constexpr std::string_view kFileName = "CubeItem";

    // The texture "skins3/" + icon_name of the kind; nullptr for an unknown kind
    // or a missing texture. The engine shares it while someone holds it.
    std::shared_ptr<const engine::Texture> GetIcon(int32_t id);
    // The kind's icon_name, empty for an unknown kind.
    std::string GetIconName(int32_t id);
    // The id of a uniformly drawn row; 0 (logged) when the table has no rows.
    int32_t RandomId();

private:
    friend SingletonTable;
    CubeItemTable() = default;
};

}  // namespace core
