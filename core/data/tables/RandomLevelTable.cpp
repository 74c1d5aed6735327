#include "core/data/tables/RandomLevelTable.h"

namespace core {

RandomLevelTable& RandomLevelTable::Instance() {
    static RandomLevelTable table;
    return table;
}

}  // namespace core
