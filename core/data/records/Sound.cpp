/*
 * Lists the columns of a sound row, each name tied to the member it fills.
 */
#include "core/data/records/Sound.h"

namespace core {

std::span<const TableColumn<Sound>> Sound::Columns() {
    static const TableColumn<Sound> columns[] = {
        Column<&Sound::ID>("ID"),
        Column<&Sound::Name>("Name"),
        Column<&Sound::URL>("URL"),
    };
    return columns;
}

}  // namespace core
