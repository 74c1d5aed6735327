/*
 * Ties the columns of a random level row to its members; unlike a level row, it has no time
 * column.
 */
#include "core/data/records/Voxa3dRandomLevel.h"

namespace core {

std::span<const TableColumn<Voxa3dRandomLevel>> Voxa3dRandomLevel::Columns() {
    static const TableColumn<Voxa3dRandomLevel> columns[] = {
        Column<&Voxa3dRandomLevel::ID>("ID"),
        Column<&Voxa3dRandomLevel::shape_ids>("shape_ids"),
        Column<&Voxa3dRandomLevel::gold_blocks>("gold_blocks"),
    };
    return columns;
}

}  // namespace core
