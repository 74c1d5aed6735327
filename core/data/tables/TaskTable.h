/*
 * Offers the task rows, keyed by ID, as one shared table.
 */
#pragma once

#include <string_view>

#include "core/data/SingletonTable.h"
#include "core/data/records/Task.h"

namespace core {

// The "Task" table.
class TaskTable final : public SingletonTable<TaskTable, Task> {
public:
    static constexpr std::string_view kFileName = "Task";

private:
    // Opens the private constructor to the base.
    friend SingletonTable;
    TaskTable() = default;
};

}  // namespace core
