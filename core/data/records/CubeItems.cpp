/*
 * Ties the column names of a tile kind's row to the members that take their values.
 */
#include "core/data/records/CubeItems.h"

namespace core {

std::span<const TableColumn<CubeItems>> CubeItems::Columns() {
    static const TableColumn<CubeItems> columns[] = {
        Column<&CubeItems::id>("id"),
        Column<&CubeItems::icon_name>("icon_name"),
    };
    return columns;
}

}  // namespace core
