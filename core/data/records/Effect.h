#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "effects" table: an effect object found by its name.
struct Effect : TableRecord {
    int32_t ID = 0;
    std::string Name;
    // Resource path of the effect object.
    std::string URL;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<Effect>> Columns();
};

}  // namespace core
