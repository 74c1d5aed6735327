#include "core/data/tables/ShapeTable.h"

namespace core {

// The one ShapeTable and its file name come from SingletonTable.

}  // namespace core
