#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "Level" table: a level's shape and time limit.
struct Voxa3dLevel : TableRecord {
    // The level number.
    int32_t ID = 0;
    // One shape id, or several separated by "|".
    std::string shape_ids;
    // Time limit in seconds.
    int32_t time = 0;
    std::string gold_blocks;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Voxa3dLevel>> Columns();

    // The shape to play: with several ids, one of them drawn anew at every call.
    int32_t ShapeId() const { return PickShapeId(shape_ids); }

    // One of the "|"-separated ids drawn uniformly; 0 (logged) when the drawn part
    // is not an integer.
    static int32_t PickShapeId(std::string_view shapeIds);
};

}  // namespace core
