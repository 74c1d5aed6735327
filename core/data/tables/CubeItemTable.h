#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ResourceData.h"
#include "core/data/TableBase.h"
#include "core/data/records/CubeItems.h"

namespace core {

// The "CubeItem" table: tile kinds and their textures.
class CubeItemTable final : public TableBase<CubeItems> {
public:
    static CubeItemTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "CubeItem"; }

    // The texture "skins3/" + icon_name of the kind; none for an unknown kind or
    // a missing texture.
    std::optional<ResourceData> GetIcon(int32_t id);
    // The kind's icon_name, empty for an unknown kind.
    std::string GetIconName(int32_t id);
    // The id of a uniformly drawn row; 0 (logged) when the table has no rows.
    int32_t RandomId();

private:
    CubeItemTable() = default;
};

}  // namespace core
