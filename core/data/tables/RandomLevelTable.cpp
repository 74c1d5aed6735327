#include "core/data/tables/RandomLevelTable.h"

namespace core {

// The one RandomLevelTable and its file name come from SingletonTable.

}  // namespace core
