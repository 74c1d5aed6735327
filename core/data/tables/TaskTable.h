#pragma once

#include <string_view>

#include "core/data/TableBase.h"
#include "core/data/records/Task.h"

namespace core {

// The "Task" table.
class TaskTable final : public TableBase<Task> {
public:
    static TaskTable& Instance();

    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "Task"; }

private:
    TaskTable() = default;
};

}  // namespace core
