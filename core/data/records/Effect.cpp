/*
 * Pairs the column names of an effect row with its members; the returned span stays valid because
 * the array is static.
 */
#include "core/data/records/Effect.h"

namespace core {

std::span<const TableColumn<Effect>> Effect::Columns() {
    static const TableColumn<Effect> columns[] = {
        Column<&Effect::ID>("ID"),
        Column<&Effect::Name>("Name"),
        Column<&Effect::URL>("URL"),
    };
    return columns;
}

}  // namespace core
