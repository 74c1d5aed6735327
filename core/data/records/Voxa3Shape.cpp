/*
 * Ties the columns of a shape row to its members; item_sets is taken as text and not split here.
 */
#include "core/data/records/Voxa3Shape.h"

namespace core {

std::span<const TableColumn<Voxa3Shape>> Voxa3Shape::Columns() {
    static const TableColumn<Voxa3Shape> columns[] = {
        Column<&Voxa3Shape::ID>("ID"),
        Column<&Voxa3Shape::ShapeId>("ShapeId"),
        Column<&Voxa3Shape::item_sets>("item_sets"),
    };
    return columns;
}

}  // namespace core
