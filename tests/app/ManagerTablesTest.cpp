/*
 * Checks the two manager tables as plain data, without booting the game: the base table's exact
 * order, and the range and uniqueness of places in the game table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ManagerTables.h"

namespace {

TEST(ManagerTables, TheGamesOwnBaseTableStartsWithTheBus) {
    auto table = app::ManagerTables::Base();
    ASSERT_EQ(table.size(), 5u);
    const char* names[] = {"MsgBus", "TableStatusMgr", "AnalyticsManager", "WindowManager", "SplashMgr"};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, names[i]);
        // Places count from 1: MsgBus at index 0 has place 1, SplashMgr at index 4 has place 5.
        EXPECT_EQ(table[i].place, static_cast<int32_t>(i + 1));
    }
}

TEST(ManagerTables, GameManagersTakeDistinctPlacesOneTo21) {
    std::set<int32_t> places;
    for (const core::ManagerEntry& entry : app::ManagerTables::Game()) {
        EXPECT_GE(entry.place, 1) << entry.name;
        EXPECT_LE(entry.place, 21) << entry.name;
        // insert reports false in second when the place is already taken.
        EXPECT_TRUE(places.insert(entry.place).second) << std::string(entry.name) << " shares its place";
        EXPECT_TRUE(entry.create) << entry.name;
    }
}

}  // namespace
