/*
 * Ties twelve column names to the members of a task row, numbers and text alike. The strings are
 * separate from the member names, so renaming a member must not change its string.
 */
#include "core/data/records/Task.h"

namespace core {

std::span<const TableColumn<Task>> Task::Columns() {
    static const TableColumn<Task> columns[] = {
        Column<&Task::ID>("ID"),
        Column<&Task::Name>("Name"),
        Column<&Task::Desc>("Desc"),
        Column<&Task::bType>("bType"),
        Column<&Task::StarNum>("StarNum"),
        Column<&Task::IsDaily>("IsDaily"),
        Column<&Task::Reward>("Reward"),
        Column<&Task::IntParams>("IntParams"),
        Column<&Task::StrParams>("StrParams"),
        Column<&Task::UICoexist>("UICoexist"),
        Column<&Task::lv>("lv"),
        Column<&Task::achievement>("achievement"),
    };
    return columns;
}

}  // namespace core
