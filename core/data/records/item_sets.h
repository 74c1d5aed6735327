#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/data/TableColumn.h"
#include "core/data/TableRecord.h"

namespace core {

// One row of the "item_sets" table: a named set of tile kinds.
struct item_sets : TableRecord {
    int32_t ID = 0;
    std::string name;
    // Tile kinds separated by "|".
    std::string items;

    int32_t Key() const override { return ID; }
    static std::span<const TableColumn<item_sets>> Columns();

    // The tile kinds of items; parts that are not integers are skipped. Built on
    // the first call and kept.
    const std::vector<int32_t>& GetData() const;

private:
    mutable std::vector<int32_t>
        ItemsList;  // NOLINT(readability-identifier-naming): the name the game gives it
    mutable bool itemsBuilt_ = false;
};

}  // namespace core
