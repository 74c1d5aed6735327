#include "core/data/tables/ItemSetTable.h"

namespace core {

// The one ItemSetTable and its file name come from SingletonTable.

}  // namespace core
