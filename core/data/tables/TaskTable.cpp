#include "core/data/tables/TaskTable.h"

namespace core {

// The one TaskTable and its file name come from SingletonTable.

}  // namespace core
