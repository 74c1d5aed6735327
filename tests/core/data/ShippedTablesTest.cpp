/*
 * Runs the table classes over the game's real content instead of in-memory fixtures. One test
 * resets the engine state and passes the table singletons through a shared check, which reads a
 * table, looks for logged errors and finds its rows again by key.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "core/data/Tables.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/data/tables/EffectTable.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/data/tables/SoundTable.h"
#include "core/data/tables/TaskTable.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"

namespace {

// Loads one of the game's own tables (when it is shipped): it must give rows and
// log nothing.
template <class Table>
void ExpectLoadsCleanly(Table& table) {
    // Names the table in failure messages. A failed ASSERT below returns from this function only,
    // so the remaining tables are still checked.
    SCOPED_TRACE(std::string(table.FileName()));
    if (!engine::Assets::LoadText("cfg/" + std::string(table.FileName()))) {
        return;  // the content for this table is not in yet
    }
    // Made after the check for the file, so nothing logged by that check is counted.
    test::LogCapture log;
    const auto* rows = table.All();
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(rows->empty());
    EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);
    for (const auto& row : *rows) {
        // Repeated keys would pass: the later row wins the index, and Get still returns a row.
        EXPECT_NE(table.Get(row.Key()), nullptr);
    }
}

TEST(DataShippedTables, EveryTableInAssetsLoadsWithoutErrors) {
    engine::ResetRegistry::ResetAllForTests();
    ExpectLoadsCleanly(core::CubeItemTable::Instance());
    ExpectLoadsCleanly(core::EffectTable::Instance());
    ExpectLoadsCleanly(core::ItemSetTable::Instance());
    ExpectLoadsCleanly(core::SoundTable::Instance());
    ExpectLoadsCleanly(core::TaskTable::Instance());
    ExpectLoadsCleanly(core::LevelTable::Instance());
    ExpectLoadsCleanly(core::RandomLevelTable::Instance());
    ExpectLoadsCleanly(core::ShapeTable::Instance());
    engine::ResetRegistry::ResetAllForTests();
}

}  // namespace
