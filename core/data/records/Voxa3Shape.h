#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "Shape" table: a layout file and the tile sets that fill it.
struct Voxa3Shape : TableRecord {
    int32_t ID = 0;
    // Number of the layout file under "cfg/layout/".
    int32_t ShapeId = 0;
    // Pairs "set id:count" separated by "|".
    std::string item_sets;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Voxa3Shape>> Columns();
};

}  // namespace core
