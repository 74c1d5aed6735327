#include "core/data/tables/ItemSetTable.h"

namespace core {

ItemSetTable& ItemSetTable::Instance() {
    static ItemSetTable table;
    return table;
}

}  // namespace core
