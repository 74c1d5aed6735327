#pragma once

#include <span>
#include <string_view>

#include "core/data/TableCell.h"

namespace core {

// One named column of a record type: the loader assigns a cell through it. A record
// type lists its columns once, in its own source file:
//   std::span<const TableColumn<Sound>> Sound::Columns() {
//       static const TableColumn<Sound> columns[] = {
//           Column<&Sound::ID>("ID"), Column<&Sound::Name>("Name"), Column<&Sound::URL>("URL")};
//       return columns;
//   }
// A computed column (a setter) is written out by hand with its own assign function.
template <class R>
struct TableColumn {
    std::string_view name;
    // Reported as Want= when a cell does not convert.
    std::string_view typeName;
    // Converts the cell and stores it; false leaves the field untouched.
    bool (*assign)(R& record, std::string_view cell);
};

template <class M>
struct MemberPointerTraits;

template <class R, class F>
struct MemberPointerTraits<F R::*> {
    using Record = R;
    using Field = F;
};

// The column of a data member, named after it in the table file.
template <auto Member, class R = typename MemberPointerTraits<decltype(Member)>::Record>
constexpr TableColumn<R> Column(std::string_view name) {
    using Field = typename MemberPointerTraits<decltype(Member)>::Field;
    return TableColumn<R>{name, CellType<Field>::kName, [](R& record, std::string_view cell) {
                              return CellType<Field>::Parse(cell, record.*Member);
                          }};
}

}  // namespace core
