/*
 * Registers six resets during static initialization and checks that one call runs them by stage,
 * then rank, then name. The registry serves the whole program, so the first test looks only at
 * what its own callbacks record, while the second checks the order of the full list.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/app/ResetRegistry.h"

namespace {

using engine::ResetRegistry;
using engine::ResetStage;

// Created on first use, so the list exists whenever a callback runs, whatever the order of static
// initialization.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Registered out of order on purpose: the registry orders them, not the file.
const ResetRegistry::Registration kPools{ResetStage::Pools, "test::pools",
                                         [] { Calls().push_back("pools"); }};
// Rank 5 puts it behind kEngine in the same stage, though it is registered first.
const ResetRegistry::Registration kEngineLate{ResetStage::Engine, 5, "test::engine-late",
                                              [] { Calls().push_back("engine-late"); }};
const ResetRegistry::Registration kEngine{ResetStage::Engine, "test::engine",
                                          [] { Calls().push_back("engine"); }};
// Same stage and rank as kCoreA, so the name decides and core-a runs first.
const ResetRegistry::Registration kCoreB{ResetStage::Core, "test::core-b",
                                         [] { Calls().push_back("core-b"); }};
const ResetRegistry::Registration kCoreA{ResetStage::Core, "test::core-a",
                                         [] { Calls().push_back("core-a"); }};
const ResetRegistry::Registration kGame{ResetStage::Game, "test::game", [] { Calls().push_back("game"); }};

TEST(EngineResetRegistry, OneCallRunsEveryResetOnceFromTheGameDownToThePools) {
    Calls().clear();
    ResetRegistry::ResetAllForTests();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"game", "core-a", "core-b", "engine", "engine-late", "pools"}));
    Calls().clear();
}

TEST(EngineResetRegistry, TheListIsInRunOrderWithOneEntryPerName) {
    const std::vector<ResetRegistry::Entry> entries = ResetRegistry::Entries();
    ASSERT_FALSE(entries.empty());
    for (size_t i = 1; i < entries.size(); ++i) {
        const auto& a = entries[i - 1];
        const auto& b = entries[i];
        // Strictly less, so two entries with equal stage, rank and name fail as well.
        EXPECT_LT(std::tie(a.stage, a.rank, a.name), std::tie(b.stage, b.rank, b.name))
            << a.name << " before " << b.name;
    }
    for (const auto& e : entries) {
        EXPECT_NE(e.reset, nullptr) << e.name;
        EXPECT_FALSE(e.name.empty());
    }
}

}  // namespace
