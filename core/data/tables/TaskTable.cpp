#include "core/data/tables/TaskTable.h"

namespace core {

TaskTable& TaskTable::Instance() {
    static TaskTable table;
    return table;
}

}  // namespace core
