/*
 * Describes the columns of a tile set row and splits its items text into numbers on first use. The
 * result is cached in mutable members, so changing items after the first GetData has no effect on
 * the list.
 */
#include "core/data/records/item_sets.h"

namespace core {

std::span<const TableColumn<item_sets>> item_sets::Columns() {
    static const TableColumn<item_sets> columns[] = {
        Column<&item_sets::ID>("ID"),
        Column<&item_sets::name>("name"),
        Column<&item_sets::items>("items"),
    };
    return columns;
}

const std::vector<int32_t>& item_sets::GetData() const {
    if (itemsBuilt_) {
        return ItemsList;
    }
    itemsBuilt_ = true;
    ItemsList.clear();
    const std::string_view text = items;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        const std::string_view part = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
        // Order and duplicates are kept: "3|x|5|3" gives 3, 5, 3.
        if (auto kind = TableCell::ParseInt32(part)) {
            ItemsList.push_back(*kind);
        }
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    return ItemsList;
}

}  // namespace core
