#pragma once

#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/item_sets.h"

namespace core {

// The "item_sets" table.
class ItemSetTable final : public TableBase<item_sets> {
public:
    static ItemSetTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "item_sets"; }

private:
    ItemSetTable() = default;
};

}  // namespace core
