#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"
#include "core/data/records/Voxa3dLevel.h"

namespace core {

// One row of the "RandomLevel" table: shapes for levels past the designed ones.
struct Voxa3dRandomLevel : TableRecord {
    int32_t ID = 0;
    // One shape id, or several separated by "|".
    std::string shape_ids;
    std::string gold_blocks;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Voxa3dRandomLevel>> Columns();

    // The shape to play: with several ids, one of them drawn anew at every call.
    int32_t ShapeId() const { return Voxa3dLevel::PickShapeId(shape_ids); }
};

}  // namespace core
