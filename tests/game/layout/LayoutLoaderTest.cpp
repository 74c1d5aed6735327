/*
 * Checks how layout text becomes a board: parsing the entries, handing out kinds from a pool built
 * from item sets, measuring the bounds and planting collection icons. Tables and layouts are
 * written as in-memory files, so a test sets its whole input itself. Most cases go through the
 * fixture's LoadLayout, which rewrites shape 7, resets the shape table and keeps the loaded
 * entries; a few call the loader's single steps to reach states that a full load refuses. The
 * tests of Load also read the global GameState, which receives the finished layout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Base64.h"
#include "core/data/LogCapture.h"
#include "core/data/Tables.h"
#include "core/data/tables/ShapeTable.h"
#include "engine/assets/Assets.h"
#include "game/layout/LayoutLoader.h"
#include "game/layout/PVec.h"
#include "game/state/GameState.h"
#include "game/state/GameStateFixture.h"

using game::GameState;
using game::LayoutLoader;
using game::PVec;

namespace {

// A, B and C are the single kinds of item sets 1, 2 and 3 in SetUp, so an expected list such as A,
// B, B can be read straight off a spec like "1:1|2:1". Change them together with that table.
constexpr int32_t A = 10, B = 20, C = 30, Icon = 99;

// A line of n positions along x (y and z 0), without kinds.
std::string Line(int n) {
    // The text has no newline at its end, so Line(3) is "0,0,0", "1,0,0" and "2,0,0" with two
    // breaks between them.
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += std::to_string(i);
        text += ",0,0";
    }
    return text;
}

// A layout file of the fuzzers' regression inputs.
std::string Fixture(const char* name) {
    // Binary mode keeps line ends as they are on disk, which matters for inputs about blank lines.
    // A file that can't be opened gives an empty string.
    std::ifstream in(std::string(VOXA_SOURCE_DIR "/tests/fuzz/regress/layout/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps file order, so entry i of the result belongs to entry i of the layout.
std::vector<int32_t> Kinds(const std::vector<PVec>& layout) {
    std::vector<int32_t> out;
    for (const PVec& p : layout) {
        out.push_back(p.value);
    }
    return out;
}

// Entries without a kind are counted too, under the key -1.
std::map<int32_t, int> Counts(const std::vector<PVec>& layout) {
    std::map<int32_t, int> counts;
    for (const PVec& p : layout) {
        ++counts[p.value];
    }
    return counts;
}

// Holds one loader and the last loaded layout for a test. The loader keeps its pool and sequence
// between calls, while layout_ is replaced by each LoadLayout.
class LayoutLoaderTest : public test::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // One kind per set, so a shape's item sets fix the pool's order.
        engine::Assets::SetMemoryFile("cfg/item_sets",
                                      "编号\t名称\t图块\nID\tname\titems\n"
                                      "1\ta\t10\n2\tb\t20\n3\tc\t30\n4\tfive\t1|2|3|4|5\n");
        engine::Assets::SetMemoryFile("cfg/CubeItem", "编号\t图标\nid\ticon_name\n99\tchick\n");
    }

    // Shape 7 with the given item sets over the given layout text; what it loads is kept in `layout`.
    bool LoadLayout(const std::string& text, const std::string& itemSets) {
        // An item_sets value is a list of set:count parts joined by "|", so "4:5|1:1" asks for
        // five kinds of set 4 and one of set 1.
        engine::Assets::SetMemoryFile("cfg/Shape",
                                      "编号\t布局\t图块组\nID\tShapeId\titem_sets\n7\t7\t" + itemSets + "\n");
        engine::Assets::SetMemoryFile("cfg/layout/7", text);
        // The table has to be dropped after the new text is written and before Get, or the row of
        // an earlier call could still be served.
        core::ShapeTable::Instance().ResetForTests();
        std::optional<std::vector<PVec>> loaded = loader_.LoadShape(*core::ShapeTable::Instance().Get(7));
        // A refused load empties layout_, so a test can't mistake the entries of an earlier load
        // for the result of this one.
        layout_ = loaded ? std::move(*loaded) : std::vector<PVec>();
        return loaded.has_value();
    }

    // A running collection task for the icon kind.
    void StartCollection() {
        // The collected count is left alone. A test that wants a finished task sets it after this
        // call.
        GameState::progress.level = 30;
        GameState::progress.collect.target = 8;
        GameState::progress.collect.timeLeftMs = 100000;
        GameState::progress.collect.icon = Icon;
        GameState::progress.collect.day = game::CollectTask::Today();
    }

    LayoutLoader loader_;
    std::vector<PVec> layout_;
};

// The expected lists pin the exact order, but their totals can be checked by hand. Twelve entries
// are four triples: with three kinds each gets one and the first kind gets the spare, so A appears
// six times, B and C three times. Fifteen entries are five triples, giving A and B six each and C
// three. Three entries are a single triple, so B and C don't appear at all.
TEST_F(LayoutLoaderTest, KindsAreHandedOutInTheFixedOrderOfThePool) {
    struct Case {
        std::string sets;
        int entries;
        std::vector<int32_t> kinds;
    } cases[] = {
        {"1:1|2:1", 12, {A, B, B, A, A, B, A, B, B, A, A, B}},
        {"1:1|2:1|3:1", 12, {A, B, C, A, B, A, C, B, A, C, A, A}},
        {"1:1|2:1|3:1", 15, {B, A, B, B, C, A, B, A, C, B, A, C, A, B, A}},
        {"1:1|2:1|3:1", 3, {A, A, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets + " x" + std::to_string(c.entries));
        ASSERT_TRUE(LoadLayout(Line(c.entries), c.sets)) << loader_.Error();
        EXPECT_EQ(Kinds(layout_), c.kinds);
    }
    // n = 4, R = 1: handing out leaves the thirteenth entry without a kind, so such a layout is refused.
    std::string why;
    // ParseLayout accepts thirteen entries because the multiple-of-three rule belongs to the full
    // load. Calling the steps one by one therefore shows what the distribution itself does with a
    // remainder: four triples of A and a last entry still at -1.
    ASSERT_TRUE(LayoutLoader::ParseLayout(Line(13), layout_, why));
    engine::Assets::SetMemoryFile("cfg/Shape", "编号\t布局\t图块组\nID\tShapeId\titem_sets\n7\t7\t1:1\n");
    core::ShapeTable::Instance().ResetForTests();
    // The pool must be built before DistributeKinds, which takes its kinds from the loader and not
    // from an argument.
    ASSERT_TRUE(loader_.BuildPool(*core::ShapeTable::Instance().Get(7)));
    loader_.DistributeKinds(layout_);
    EXPECT_EQ(Kinds(layout_), (std::vector<int32_t>{A, A, A, A, A, A, A, A, A, A, A, A, -1}));
    // Captured only from here on, so the expected line must come from the full load. It names the
    // file and then the number of entries, 13.
    test::LogCapture log;
    EXPECT_FALSE(LoadLayout(Line(13), "1:1"));
    EXPECT_TRUE(log.HasErrorStartingWith("布局文件的位置数不是3的倍数：cfg/layout/7 13"));
}

// Three hundred entries are 100 triples over seven kinds. An even share is 14 triples, 42 entries,
// with two triples left over, so a kind may have more than 42 but not fewer.
TEST_F(LayoutLoaderTest, EveryKindOfABigLayoutComesInThrees) {
    ASSERT_TRUE(LoadLayout(Line(300), "4:5|1:1|2:1"));
    // Five kinds come from set 4 and one each from sets 1 and 2.
    ASSERT_EQ(loader_.Pool().size(), 7u);
    std::map<int32_t, int> counts = Counts(layout_);
    EXPECT_EQ(counts.size(), 7u);
    for (const auto& [kind, n] : counts) {
        EXPECT_EQ(n % 3, 0) << kind;
        EXPECT_GE(n, 42);
    }
}

// Asking for five of five kinds leaves no slack: one repeat would push another kind out of the
// pool. The draw is repeated 20 times so that a repeat that turns up only now and then is noticed.
TEST_F(LayoutLoaderTest, TheKindsOfOneSetArePickedWithoutRepeats) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(LoadLayout(Line(15), "4:5"));
        std::vector<int32_t> pool = loader_.Pool();
        // The order of the draw is not part of the rule, so it is sorted away.
        std::sort(pool.begin(), pool.end());
        EXPECT_EQ(pool, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    }
}

TEST_F(LayoutLoaderTest, AFirstEntryWithAKindKeepsTheFileKinds) {
    // Only the first entry decides. The third has no kind and stays at -1, and four entries load
    // although four is no multiple of three, because nothing is handed out.
    ASSERT_TRUE(LoadLayout("0,0,0,5\n1,0,0,6\n2,0,0\n3,0,0,5", "1:1"));
    EXPECT_EQ(Kinds(layout_), (std::vector<int32_t>{5, 6, -1, 5}));
    // An empty sequence shows that the distribution was skipped, not that it happened to give the
    // same kinds.
    EXPECT_TRUE(loader_.Sequence().empty());

    // A first entry without a kind: every entry gets one from the pool, file kinds or not.
    ASSERT_TRUE(LoadLayout("0,0,0\n1,0,0,6\n2,0,0", "1:1"));
    EXPECT_EQ(Kinds(layout_), (std::vector<int32_t>{A, A, A}));
}

// The centre is the midpoint between the smallest and largest coordinate on each axis, as in (-3 +
// 2) / 2 = -0.5. The y lift is 1 both for six layers and for a span of 10, so it doesn't grow with
// the height. The z values match half of the span less one: (3 - 1) / 2 = 1 and (100 - 1) / 2 =
// 49.5.
TEST_F(LayoutLoaderTest, BoundsCentreTheLayoutAndLiftTallOrDeepOnes) {
    struct Case {
        std::string text;
        glm::vec3 center;
        float rootY, rootZ;
    } cases[] = {
        {"2,3,4", {2, 3, 4}, 0, 0},
        {"0,0,0\n0,5,0\n0,2,0", {0, 2.5f, 0}, 1, 0},  // six layers high
        {"0,0,0\n0,4,0\n0,1,0", {0, 2, 0}, 0, 0},     // five layers high
        {"0,0,0\n0,0,3\n0,0,1", {0, 0, 1.5f}, 0, 1},  // four deep
        {"-3,0,0\n2,0,0\n0,0,0", {-0.5f, 0, 0}, 0, 0},
        // Far from the origin the box starts at the first entry, not at ±999.
        {Fixture("far-lone-tile.txt"), {1000, 0, 0}, 0, 0},
        {"-1500,-2000,1200\n-1400,-1990,1300", {-1450, -1995, 1250}, 1, 49.5f},
        {"100000,0,0\n-100000,0,0", {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<PVec> entries;
        std::string why;
        // These texts have no kinds and often no multiple of three entries, so they are parsed
        // directly instead of going through LoadLayout.
        ASSERT_TRUE(LayoutLoader::ParseLayout(c.text, entries, why)) << why;
        const game::LayoutBounds bounds = LayoutLoader::ComputeBounds(entries);
        // Exact comparison works because the expected values are whole or half numbers, which a
        // float holds without rounding.
        EXPECT_EQ(bounds.center, c.center);
        EXPECT_EQ(bounds.boardRootY, c.rootY);
        EXPECT_EQ(bounds.boardRootZ, c.rootZ);
    }
}

TEST_F(LayoutLoaderTest, TheWrappedFormLoadsTheSameEntries) {
    // The mixed line ends are deliberate input: a carriage return before the newline must not
    // spoil the kind in front of it, and the negative x must survive the trip.
    const std::string plain = "0,0,0,5\n-1,2,3,6\r\n4,5,6,5";
    ASSERT_TRUE(LoadLayout(plain, "1:1"));
    // Copied because the next LoadLayout overwrites layout_.
    const std::vector<PVec> expected = layout_;
    std::string wrapped = core::Base64::Encode(plain);
    // The marker stands in front, after the fifth character of the encoded text and at the end.
    // Removing only a leading one would leave text that doesn't decode to the same entries.
    wrapped = "zorvane" + wrapped.substr(0, 5) + "zorvane" + wrapped.substr(5) + "zorvane";
    ASSERT_TRUE(LoadLayout(wrapped, "1:1")) << loader_.Error();
    EXPECT_EQ(layout_, expected);
    // Compared with a literal as well, since two loads that were wrong in the same way would still
    // equal each other.
    EXPECT_EQ(layout_[1], PVec(-1, 2, 3, 6));
}

TEST_F(LayoutLoaderTest, MalformedLayoutsStopTheLoadWithALogLine) {
    const char* bad[] = {
        "0,0,0\n1,0",                                       // too few numbers
        "0,0,0\n1,x,0",                                     // not an integer
        "0,0,0\n\n1,0,0",                                   // an empty entry
        "0,0,0\n1,0,0\n2,0,0\n3,0,0\n4,0,0\n5,0,0\n6,0,0",  // seven entries without kinds
        "0,0,0\n1,0,0\n2,0,0\n\n3,0,0\n4,0,0\n5,0,0",       // an empty entry inside
        "0,0,0\n1,0,0\n",                                   // two entries without kinds
        "100001,0,0,5",                                     // outside the coordinate range
        "0,-100001,0,5",
        "0,0,0,1,2",           // five numbers
        "",                    // nothing at all
        "zorvane!!notbase64",  // a broken wrapping
    };
    // Each text must fail in three visible ways: no layout, a reason in Error() and a line in the
    // log.
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so an error logged for an earlier one can't satisfy the
        // check.
        test::LogCapture log;
        EXPECT_FALSE(LoadLayout(text, "1:1"));
        EXPECT_FALSE(loader_.Error().empty());
        EXPECT_FALSE(log.errors.empty());
    }
}

TEST_F(LayoutLoaderTest, FixtureLayoutsLoadOrAreRefusedWithTheirReason) {
    // The error is compared as a prefix of the log line, so it may leave out details that follow
    // it.
    struct Case {
        const char* file;
        const char* error;  // "" when the layout loads
    } cases[] = {
        {"trailing-blank-lines.txt", ""},
        {"far-lone-tile.txt", ""},
        {"four-without-kinds.txt", "布局文件的位置数不是3的倍数"},
        {"coordinate-overflow.txt", "布局文件格式错误：cfg/layout/7 第1行坐标超出范围"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::LogCapture log;
        // The comparison on the right is true exactly when the case expects the layout to load.
        EXPECT_EQ(LoadLayout(Fixture(c.file), "1:1"), *c.error == '\0') << loader_.Error();
        if (*c.error != '\0') {
            EXPECT_TRUE(log.HasErrorStartingWith(c.error));
        } else {
            // A layout that loads has no entry left without a kind.
            EXPECT_EQ(Counts(layout_).count(PVec::kNoKind), 0u);
        }
    }
    // The last case is a refused one, so LoadLayout has left the member empty. Keep a refused case
    // at the end of the table.
    EXPECT_EQ(layout_.size(), 0u);
    ASSERT_TRUE(LoadLayout(Fixture("trailing-blank-lines.txt"), "1:1"));
    // Three entries come out, so the blank lines at the end add none, unlike a blank line between
    // entries, which is refused.
    EXPECT_EQ(Kinds(layout_), (std::vector<int32_t>{A, A, A}));
}

TEST_F(LayoutLoaderTest, MissingDataFailsTheLoadInsteadOfCrashing) {
    // One capture covers the whole test. The messages looked for differ from each other, so an
    // earlier one can't stand in for a later one.
    test::LogCapture log;
    // Level 5's shape has no "Shape" row.
    engine::Assets::SetMemoryFile("cfg/Level",
                                  "关卡\t形状\t时间\t金块\nID\tshape_ids\ttime\tgold_blocks\n"
                                  "4\t7\t120\t\n5\t8\t60\t\n");
    // Called for the files it writes: level 4 uses shape 7, which needs its row and its layout
    // before Load(4).
    ASSERT_TRUE(LoadLayout(Line(6), "1:1"));
    ASSERT_TRUE(loader_.Load(4)) << loader_.Error();
    ASSERT_FALSE(GameState::play.layout.empty());
    // Level 5 names shape 8, and the table holds only shape 7.
    EXPECT_FALSE(loader_.Load(5));
    EXPECT_TRUE(log.HasErrorStartingWith("关卡形状不存在"));
    // The previous level's layout is gone, so nobody builds a board from it.
    EXPECT_TRUE(GameState::play.layout.empty());

    engine::Assets::SetMemoryFile("cfg/Shape",
                                  "编号\t布局\t图块组\nID\tShapeId\titem_sets\n9999\t9999\t1:1\n");
    core::ShapeTable::Instance().ResetForTests();
    // Here the row exists and the layout file doesn't, the reverse of the case before.
    EXPECT_FALSE(loader_.LoadShape(*core::ShapeTable::Instance().Get(9999)).has_value());
    EXPECT_TRUE(log.HasErrorStartingWith("布局文件不存在：cfg/layout/9999"));

    EXPECT_FALSE(LoadLayout(Line(6), "42:1"));  // no such set
    EXPECT_TRUE(log.HasErrorStartingWith("图块组不存在：42"));
    // Set 4 holds five kinds, and picks are made without repeats, so a sixth can't be found.
    EXPECT_FALSE(LoadLayout(Line(6), "4:6"));  // more than the set holds
    EXPECT_FALSE(LoadLayout(Line(6), "4"));    // no count
    EXPECT_FALSE(LoadLayout(Line(6), ""));     // nothing to hand out
    EXPECT_TRUE(layout_.empty());
    // A level of that shape starts without a layout, whatever the level before held.
    GameState::play.layout = {PVec(0, 0, 0, 5)};
    // Shape 7 still has the empty item_sets of the last LoadLayout, so level 4, which loaded
    // before, now fails.
    EXPECT_FALSE(loader_.Load(4));
    EXPECT_TRUE(GameState::play.layout.empty());
    // Preset kinds need no pool.
    EXPECT_TRUE(LoadLayout("0,0,0,5\n1,0,0,5\n2,0,0,5", ""));
}

// BuildPool is never called here, so the fresh loader has nothing to draw from. The call must
// return and leave the nine entries at -1.
TEST_F(LayoutLoaderTest, AnEmptyPoolHandsOutNothing) {
    std::string why;
    ASSERT_TRUE(LayoutLoader::ParseLayout(Line(9), layout_, why));
    loader_.DistributeKinds(layout_);
    EXPECT_TRUE(loader_.Sequence().empty());
    EXPECT_EQ(Counts(layout_), (std::map<int32_t, int>{{-1, 9}}));
}

TEST_F(LayoutLoaderTest, ACollectionTaskTurnsTheFirstTripleOfOneKindIntoTheIcon) {
    ASSERT_TRUE(LoadLayout(Line(60), "1:1|2:1|3:1"));
    // Loaded before any task runs, this is the plain distribution. Since the order for these sets
    // is fixed, a later load can differ from it only where icons were planted.
    const std::vector<int32_t> before = Kinds(layout_);
    // Which kind gives way is not fixed, so the check accepts any of them and is repeated.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        StartCollection();
        ASSERT_TRUE(LoadLayout(Line(60), "1:1|2:1|3:1"));
        const std::vector<int32_t> after = Kinds(layout_);
        std::vector<size_t> changed;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] != before[i]) {
                changed.push_back(i);
                EXPECT_EQ(after[i], Icon);
            }
        }
        // One whole triple is replaced, which keeps both the icons and the kind that gave them up
        // at multiples of three.
        ASSERT_EQ(changed.size(), 3u);
        // They were the first three entries of their kind in file order.
        const int32_t lost = before[changed[0]];
        std::vector<size_t> firstThree;
        for (size_t i = 0; i < before.size() && firstThree.size() < 3; ++i) {
            if (before[i] == lost) {
                firstThree.push_back(i);
            }
        }
        // Both lists were gathered in rising index order, so they can be compared directly.
        EXPECT_EQ(changed, firstThree);
    }
}

// The number planted varies from load to load, so the largest of 30 rounds is compared. From 90
// entries on it can be two triples, while 87 still allows one, and 300 entries allow no more than
// 90 do.
TEST_F(LayoutLoaderTest, TheNumberOfPlantedTriplesGrowsWithTheLayout) {
    struct Case {
        int entries;
        int most;
    } cases[] = {{27, 1}, {87, 1}, {90, 2}, {150, 2}, {300, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        int largest = 0;
        for (int round = 0; round < 30; ++round) {
            StartCollection();
            ASSERT_TRUE(LoadLayout(Line(c.entries), "4:5"));
            // Indexing the map gives 0 when no icon is there, which then fails the check for at
            // least one triple.
            const int icons = Counts(layout_)[Icon];
            EXPECT_EQ(icons % 3, 0);
            EXPECT_GE(icons, 3);
            largest = std::max(largest, icons / 3);
        }
        // Equality checks both sides: the limit is not exceeded, and it is reached in at least one
        // round.
        EXPECT_EQ(largest, c.most);
    }
}

TEST_F(LayoutLoaderTest, PlantingStopsWhenNoOtherKindHasATripleLeft) {
    // The pool holds only the icon kind: nothing can be replaced, and the start must not hang.
    engine::Assets::SetMemoryFile("cfg/item_sets",
                                  "编号\t名称\t图块\nID\tname\titems\n1\ticon\t99\n2\tother\t10\n");
    // SetUp's item sets are replaced here, and LoadLayout resets only the shape table, so the
    // other tables have to be dropped too.
    core::Tables::ResetForTests();
    StartCollection();
    ASSERT_TRUE(LoadLayout(Line(150), "1:1"));
    EXPECT_EQ(Counts(layout_), (std::map<int32_t, int>{{Icon, 150}}));

    // One other triple only while up to two are wanted: it is taken and the loop ends.
    for (int round = 0; round < 20; ++round) {
        layout_.clear();
        for (int i = 0; i < 90; ++i) {
            // Entries 0, 30 and 60 get A and the other 87 are icons already. Ninety is the size
            // from which two triples may be wanted, but only one can be taken.
            layout_.push_back(PVec(i, 0, 0, i % 30 == 0 ? A : Icon));
        }
        // Called directly on a hand-made layout, as a load would hand out its own kinds first. The
        // task started above is still running.
        loader_.PlaceCollectIcons(layout_);
        EXPECT_EQ(Counts(layout_), (std::map<int32_t, int>{{Icon, 90}}));
    }
}

TEST_F(LayoutLoaderTest, NoIconsArePlantedWithoutARunningTaskOrWhenItIsDone) {
    // One level below the one StartCollection uses, with time and target set, so the rest of the
    // task alone must not bring icons.
    GameState::progress.level = 29;
    GameState::progress.collect.target = 8;
    GameState::progress.collect.timeLeftMs = 1000;
    GameState::progress.collect.icon = Icon;
    ASSERT_TRUE(LoadLayout(Line(60), "1:1|2:1"));
    EXPECT_EQ(Counts(layout_).count(Icon), 0u);

    StartCollection();
    // Collected equals the target of 8, so the task counts as done although its time is still
    // running.
    GameState::progress.collect.collected = 8;
    ASSERT_TRUE(LoadLayout(Line(60), "1:1|2:1"));
    EXPECT_EQ(Counts(layout_).count(Icon), 0u);
}

TEST_F(LayoutLoaderTest, LoadSelectsTheLevelFirst) {
    engine::Assets::SetMemoryFile("cfg/Level",
                                  "关卡\t形状\t时间\t金块\nID\tshape_ids\ttime\tgold_blocks\n4\t7\t120\t\n");
    engine::Assets::SetMemoryFile("cfg/Shape", "编号\t布局\t图块组\nID\tShapeId\titem_sets\n7\t7\t1:1|2:1\n");
    engine::Assets::SetMemoryFile("cfg/layout/7", Line(12));
    // A leftover from a finished level. It must be gone after Load, together with the old time and
    // layout.
    GameState::play.levelWon = true;
    ASSERT_TRUE(loader_.Load(4)) << loader_.Error();
    EXPECT_FALSE(GameState::play.levelWon);
    // The table gives the time in seconds, 120, and the state holds milliseconds.
    EXPECT_EQ(GameState::play.timeLimitMs, 120000);
    EXPECT_EQ(GameState::play.layout.size(), 12u);
    // The same list as for "1:1|2:1" with 12 entries in the first test, so Load takes the same
    // path as LoadShape.
    EXPECT_EQ(Kinds(GameState::play.layout), (std::vector<int32_t>{A, B, B, A, A, B, A, B, B, A, A, B}));
    // Twelve entries run from x = 0 to 11, and their midpoint is 5.5.
    EXPECT_EQ(GameState::play.center, glm::vec3(5.5f, 0, 0));
}

}  // namespace
