#include "core/data/tables/LevelTable.h"

namespace core {

// The one LevelTable and its file name come from SingletonTable.

}  // namespace core
