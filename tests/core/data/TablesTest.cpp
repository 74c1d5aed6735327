/*
 * Checks what single table classes add to plain loading: drawing random ids, finding effects and
 * sounds by name together with the assets behind them, and splitting list cells into numbers. The
 * tests write small cfg files into the in-memory assets and then use the table singletons. The
 * fixture therefore resets the engine state around each test, since rows loaded by one could
 * otherwise serve the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/data/Base64.h"
#include "core/data/Random.h"
#include "core/data/Tables.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/data/tables/EffectTable.h"
#include "core/data/tables/ItemSetTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/data/tables/SoundTable.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"

namespace {

class DataTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the in-memory fixtures count, not the game's own files.
        engine::ResetRegistry::ResetAllForTests();
        engine::Assets::SetRoot("/nonexistent-table-fixtures");
        log_.emplace();
    }
    void TearDown() override {
        log_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    // Made after the reset, which drops every log hook.
    std::optional<test::LogCapture> log_;
};

TEST_F(DataTablesTest, CubeItemIconsAndRandomIds) {
    // The ids leave a gap after 2, so a draw from the range 1 to 5 instead of from the rows would
    // show up as 3 or 4.
    engine::Assets::SetMemoryFile("cfg/CubeItem", "编号\t图标\nid\ticon_name\n1\tapple\n2\tpear\n5\tplum\n");
    // A 1 x 1 PNG.
    engine::Assets::SetMemoryFile(
        "skins3/apple",
        *core::Base64::Decode(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII="));
    auto& table = core::CubeItemTable::Instance();

    EXPECT_EQ(table.GetIconName(2), "pear");
    EXPECT_EQ(table.GetIconName(3), "");
    auto icon = table.GetIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "skins3/apple");
    EXPECT_EQ(icon->width, 1);
    EXPECT_EQ(table.GetIcon(2), nullptr);  // no texture
    EXPECT_EQ(table.GetIcon(9), nullptr);  // no row

    // With an even draw, the chance that 100 calls miss one of the three ids is about 3 *
    // (2/3)^100, which is negligible.
    std::set<int32_t> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(table.RandomId());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 5}));
}

TEST_F(DataTablesTest, RandomIdOfAnEmptyTableIsZeroAndLogged) {
    // The fixture has no CubeItem file, so there is no row to draw from; 0 is the answer, and a
    // caller has to expect it.
    EXPECT_EQ(core::CubeItemTable::Instance().RandomId(), 0);
    EXPECT_TRUE(log_->HasErrorStartingWith("CubeItem表没有数据"));
}

TEST_F(DataTablesTest, EffectsAndClipsAreFoundByTheFirstMatchingName) {
    engine::Assets::SetMemoryFile(
        "cfg/effects",
        "n\nID\tName\tURL\n1\t通用-金币上闪烁星星\tfx/stars\n2\t通用-金币上闪烁星星\tfx/other\n");
    engine::Assets::SetMemoryFile("fx/stars", "{}");
    // Both rows carry this name but different URLs, so the path shows which row was chosen.
    auto fx = core::EffectTable::Instance().LoadByName("通用-金币上闪烁星星");
    ASSERT_TRUE(fx.has_value());
    EXPECT_EQ(fx->path, "fx/stars");
    EXPECT_FALSE(core::EffectTable::Instance().LoadByName("nothing").has_value());

    engine::Assets::SetMemoryFile("cfg/sound",
                                  "n\nID\tName\tURL\n1\t3DTRX_消除\tsounds/pop\n2\tbroken\tsounds/text\n"
                                  "3\tgone\tsounds/missing\n");
    // The length 16 is given because the literal contains zero bytes and would otherwise end at
    // the first of them. It covers "RIFF", four size bytes, "WAVE" and "fmt ": no sound data, yet
    // enough to count as audio here.
    engine::Assets::SetMemoryFile("sounds/pop", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    engine::Assets::SetMemoryFile("sounds/text", "just some text");
    auto& sounds = core::SoundTable::Instance();
    auto clip = sounds.Clip("3DTRX_消除");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->path, "sounds/pop");
    EXPECT_FALSE(sounds.Clip("broken").has_value());  // not audio
    // The row exists, but there is no file at its URL.
    EXPECT_FALSE(sounds.Clip("gone").has_value());
    EXPECT_FALSE(sounds.Clip("3DTRX_消除 ").has_value());  // names compare byte for byte
}

TEST_F(DataTablesTest, ItemSetsSkipPartsThatAreNotIntegers) {
    engine::Assets::SetMemoryFile("cfg/item_sets",
                                  "n\nID\tname\titems\n1\tfruit\t3|4|x||12| 7 \n2\tnone\t\n");
    const core::item_sets* fruit = core::ItemSetTable::Instance().Get(1);
    ASSERT_NE(fruit, nullptr);
    // "x" and the empty part are skipped without spoiling the rest, and the spaces around 7 are
    // trimmed.
    EXPECT_EQ(fruit->GetData(), (std::vector<int32_t>{3, 4, 12, 7}));
    // Built at the first call and kept: a later change of the text is not read again.
    core::item_sets copy = *fruit;
    // GetData was already called on the row before it was copied, so the copy took the built list
    // along and never looks at "99".
    copy.items = "99";
    EXPECT_EQ(copy.GetData(), (std::vector<int32_t>{3, 4, 12, 7}));
    core::item_sets fresh;
    fresh.items = "99";
    EXPECT_EQ(fresh.GetData(), (std::vector<int32_t>{99}));
    // An empty cell gives an empty list, not a list with a zero.
    EXPECT_TRUE(core::ItemSetTable::Instance().Get(2)->GetData().empty());
}

TEST_F(DataTablesTest, ShapesAndRandomLevels) {
    engine::Assets::SetMemoryFile("cfg/Shape", "n\nID\tShapeId\titem_sets\n4\t21\t1:6|2:3\n");
    engine::Assets::SetMemoryFile("cfg/RandomLevel", "n\nID\tshape_ids\tgold_blocks\n1\t4|4|4\t\n");
    const core::Voxa3Shape* shape = core::ShapeTable::Instance().Get(4);
    ASSERT_NE(shape, nullptr);
    // The row is found by its ID, 4; ShapeId is a column of its own with a different number.
    EXPECT_EQ(shape->ShapeId, 21);
    EXPECT_EQ(shape->item_sets, "1:6|2:3");
    // All three parts are 4, so the result is certain even though a part is drawn at random.
    EXPECT_EQ(core::RandomLevelTable::Instance().Get(1)->ShapeId(), 4);
}

}  // namespace
