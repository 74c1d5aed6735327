/*
 * Offers the tile set rows as one shared table built on SingletonTable.
 */
#pragma once

#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/item_sets.h"

namespace core {

// The "item_sets" table.
class ItemSetTable final : public SingletonTable<ItemSetTable, item_sets> {
public:
    static constexpr std::string_view kFileName = "item_sets";

private:
    // Lets the base reach the private constructor.
    friend SingletonTable;
    ItemSetTable() = default;
};

}  // namespace core
