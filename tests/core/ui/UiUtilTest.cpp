/*
 * Exercises the UI helpers for layers and random picks, then the random source itself. The layer
 * test builds a small component tree and sets layers at two depths of it. The pick and shuffle
 * tests compare results as sets or sorted lists, since the order is random, and they also pin down
 * that both helpers return a reference to one shared list. The random-source test stands outside
 * the fixture and seeds the generator itself, so its sequence can be replayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "../data/LogCapture.h"
#include "core/data/Random.h"
#include "core/ui/UiUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTextField.h"

namespace {

// The registry is reset on both sides of a test, so static state neither reaches it from an
// earlier test nor stays behind for the next one.
class UiUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetRegistry::ResetAllForTests(); }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
};

TEST_F(UiUtilTest, SetLayerRecursiveReachesEveryDescendant) {
    auto root = std::make_shared<engine::ui::GComponent>();
    auto middle = std::make_shared<engine::ui::GComponent>();
    auto leafA = std::make_shared<engine::ui::GTextField>();
    auto leafB = std::make_shared<engine::ui::GTextField>();
    root->AddChild(middle);
    root->AddChild(leafA);
    middle->AddChild(leafB);

    core::UiUtil::SetLayerRecursive(*root, 5);
    for (auto* o : std::vector<engine::ui::GObject*>{root.get(), middle.get(), leafA.get(), leafB.get()}) {
        EXPECT_EQ(o->RenderLayer(), 5);
    }
    // A second call on the inner component must stay within its subtree: leafB follows it to 2,
    // while the parent and the sibling leafA keep 5.
    core::UiUtil::SetLayerRecursive(*middle, 2);
    EXPECT_EQ(root->RenderLayer(), 5);
    EXPECT_EQ(leafA->RenderLayer(), 5);
    EXPECT_EQ(middle->RenderLayer(), 2);
    EXPECT_EQ(leafB->RenderLayer(), 2);
}

TEST_F(UiUtilTest, RandomPickGivesDistinctValuesFromTheRange) {
    for (int round = 0; round < 50; ++round) {
        // Both ends belong to the range, so 3 to 9 offers seven values for four picks. The set in
        // the next check drops duplicates, and a size of 4 there proves the picks distinct.
        const std::vector<int32_t> picks = core::UiUtil::RandomPick(3, 9, 4);
        ASSERT_EQ(picks.size(), 4u);
        EXPECT_EQ(std::set<int32_t>(picks.begin(), picks.end()).size(), 4u);
        for (int32_t v : picks) {
            EXPECT_GE(v, 3);
            EXPECT_LE(v, 9);
        }
    }
    // Every member of the range is reachable at every position.
    std::set<int32_t> firsts;
    // With five equally likely values, the chance that 200 rounds miss one of them is about 5 *
    // 0.8^200, far below one in a billion, so this does not fail by bad luck.
    for (int round = 0; round < 200; ++round) {
        firsts.insert(core::UiUtil::RandomPick(0, 4, 2)[0]);
    }
    EXPECT_EQ(firsts, (std::set<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(UiUtilTest, ShuffleIsAPermutationAndSharesTheList) {
    const std::vector<int32_t>& shared = core::UiUtil::Shuffle(10);
    // The copy must be taken before the next helper call, because the reference above points at
    // the list which that call refills.
    std::vector<int32_t> copy = shared;
    std::vector<int32_t> sorted = copy;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);

    const std::vector<int32_t>& again = core::UiUtil::RandomPick(100, 101, 1);
    EXPECT_EQ(&again, &shared);  // one list: the caller copies what it keeps
    // The old reference now shows the new pick of one value, while the copy still has its ten.
    EXPECT_EQ(shared.size(), 1u);
    EXPECT_EQ(copy.size(), 10u);

    EXPECT_TRUE(core::UiUtil::Shuffle(0).empty());
    EXPECT_TRUE(core::UiUtil::Shuffle(-3).empty());
}

TEST_F(UiUtilTest, ACountAboveThePoolIsLoggedAndGivesThePool) {
    test::LogCapture log;
    // Taken by value, so the later calls cannot change it. The range 1 to 3 holds three values, so
    // asking for five gives those three and one logged error.
    const std::vector<int32_t> picks = core::UiUtil::RandomPick(1, 3, 5);
    EXPECT_EQ(std::set<int32_t>(picks.begin(), picks.end()), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_EQ(log.errors.size(), 1u);

    log.errors.clear();
    EXPECT_TRUE(core::UiUtil::RandomPick(5, 4, 1).empty());  // an empty range
    EXPECT_EQ(log.errors.size(), 1u);
    // A count of zero or below is a quiet request for nothing: the log stays at the one error that
    // the empty range caused.
    EXPECT_TRUE(core::UiUtil::RandomPick(1, 3, 0).empty());
    EXPECT_TRUE(core::UiUtil::RandomPick(1, 3, -2).empty());
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(CoreRandom, DrawsStayInTheirEndsAndRepeatWithTheSeed) {
    core::Random::Seed(7);
    std::vector<int32_t> first;
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) {
        const int32_t v = core::Random::Between(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
        first.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends are reached
    // Seeding again with 7 must replay the 500 draws recorded above. The loop has to draw with the
    // same ends and nothing may draw in between, or the two sequences drift apart.
    core::Random::Seed(7);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(core::Random::Between(1, 6), first[static_cast<size_t>(i)]);
    }

    EXPECT_EQ(core::Random::Between(4, 4), 4);
    EXPECT_EQ(core::Random::Between(9, 2), 9);  // an empty range answers its start
    EXPECT_EQ(core::Random::Below(0), 0);
    EXPECT_EQ(core::Random::Below(-5), 0);
    EXPECT_EQ(core::Random::Below(1), 0);
    // The full 32-bit range: the width does not overflow, both halves come up.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        // The range has 2^32 values, one more than an unsigned 32-bit width can hold. With fair
        // draws, 64 of them missing one sign has a chance of about 2^-64.
        const int32_t wide = core::Random::Between(INT32_MIN, INT32_MAX);
        negative = negative || wide < 0;
        positive = positive || wide > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 100; ++i) {
        // The interval is half open: 0 may come up, 1 may not.
        const float f = core::Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

}  // namespace
