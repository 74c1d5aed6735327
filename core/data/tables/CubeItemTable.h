#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/CubeItems.h"
#include "engine/assets/Texture.h"

namespace core {

// The "CubeItem" table: tile kinds and their textures.
class CubeItemTable final : public TableBase<CubeItems> {
public:
    static CubeItemTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "CubeItem"; }

    // The texture "skins3/" + icon_name of the kind; nullptr for an unknown kind
    // or a missing texture. The engine shares it while someone holds it.
    std::shared_ptr<const engine::Texture> GetIcon(int32_t id);
    // The kind's icon_name, empty for an unknown kind.
    std::string GetIconName(int32_t id);
    // The id of a uniformly drawn row; 0 (logged) when the table has no rows.
    int32_t RandomId();

private:
    CubeItemTable() = default;
};

}  // namespace core
