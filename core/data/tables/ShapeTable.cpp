#include "core/data/tables/ShapeTable.h"

namespace core {

ShapeTable& ShapeTable::Instance() {
    static ShapeTable table;
    return table;
}

}  // namespace core
