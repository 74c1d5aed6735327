#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "CubeItem" table: a tile kind and its texture.
struct CubeItems : TableRecord {
    // The tile kind (positive).
    int32_t id = 0;
    // Texture name under "skins3/" (or "skins/" on old systems).
    std::string icon_name;

    int32_t Key() const override { return id; }
    static std::span<const TableColumn<CubeItems>> Columns();
};

}  // namespace core
