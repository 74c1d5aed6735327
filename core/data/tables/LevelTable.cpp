#include "core/data/tables/LevelTable.h"

namespace core {

LevelTable& LevelTable::Instance() {
    static LevelTable table;
    return table;
}

}  // namespace core
