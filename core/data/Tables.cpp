/*
 * Forwards one static call to the ResetForTests of eight singleton tables. A table missing from
 * this list keeps its rows from one test to the next, so a new table that tests load needs its own
 * line here.
 */
#include "core/data/Tables.h"

#include "core/data/tables/CubeItemTable.h"
#include "core/data/tables/EffectTable.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/data/tables/SoundTable.h"
#include "core/data/tables/TaskTable.h"

namespace core {

void Tables::ResetForTests() {
    CubeItemTable::Instance().ResetForTests();
    EffectTable::Instance().ResetForTests();
    ItemSetTable::Instance().ResetForTests();
    LevelTable::Instance().ResetForTests();
    RandomLevelTable::Instance().ResetForTests();
    ShapeTable::Instance().ResetForTests();
    SoundTable::Instance().ResetForTests();
    TaskTable::Instance().ResetForTests();
}

}  // namespace core
