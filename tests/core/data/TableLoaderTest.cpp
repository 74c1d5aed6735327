/*
 * Checks how the text of a table file becomes records: the first non-empty line is for people, the
 * second names the columns, and the rest hold tab-separated cells that are converted to the field
 * types. Tests put a text into the in-memory assets and load it through TableLoader or through a
 * table class, which also finds rows by key. The same text may come wrapped in Base64 with a
 * marker. Problems are checked through the captured log, so tests that provoke several clear the
 * errors in between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/data/Base64.h"
#include "core/data/Random.h"
#include "core/data/TableBase.h"
#include "core/data/TableLoader.h"
#include "core/data/Tables.h"
#include "core/data/records/Task.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/TaskTable.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"

namespace probe {
enum class Mood : int32_t { Calm = 0, Busy = 1, Wild = 7 };
}

// Lets the loader read Mood cells by name. nullopt means that there is no such name: the cell "1"
// still converts as a number, while "Sleepy" ends as an error that gives kTypeName as the wanted
// type. The specialisation has to stand before the first use of the template for Mood.
template <>
struct core::TableEnum<probe::Mood> {
    static constexpr std::string_view kTypeName = "Mood";
    static std::optional<probe::Mood> FromName(std::string_view name) {
        if (name == "Calm")
            return probe::Mood::Calm;
        if (name == "Busy")
            return probe::Mood::Busy;
        if (name == "Wild")
            return probe::Mood::Wild;
        return std::nullopt;
    }
};

namespace {

// A record with one field of every cell type the loader converts.
struct Probe : core::TableRecord {
    int32_t ID = 0;
    uint16_t Small = 0;
    uint8_t Tiny = 0;
    float Ratio = 0.0f;
    double Exact = 0.0;
    std::string Text;
    probe::Mood Mood = probe::Mood::Calm;

    // Rows are looked up by this value, so two rows with the same ID compete for one index entry.
    int32_t Key() const override { return ID; }
    // Columns are matched by name, so this order need not be the file's; the wrapped-form test
    // puts Text before Small. The array is static because the returned span only points at it.
    static std::span<const core::TableColumn<Probe>> Columns() {
        static const core::TableColumn<Probe> columns[] = {
            core::Column<&Probe::ID>("ID"),       core::Column<&Probe::Small>("Small"),
            core::Column<&Probe::Tiny>("Tiny"),   core::Column<&Probe::Ratio>("Ratio"),
            core::Column<&Probe::Exact>("Exact"), core::Column<&Probe::Text>("Text"),
            core::Column<&Probe::Mood>("Mood"),
        };
        return columns;
    }
};

// A minimal loadable table, tied by its file name to the cfg/Probe text that the tests write.
class ProbeTable : public core::TableBase<Probe> {
public:
    bool IsLoadable() const override { return true; }
    std::string_view FileName() const override { return "Probe"; }
};

// The base class alone is not loadable: it never reads a file.
class BareTable : public core::TableBase<Probe> {};

class TableLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the in-memory fixtures count, not the game's own files.
        engine::ResetRegistry::ResetAllForTests();
        engine::Assets::SetRoot("/nonexistent-table-fixtures");
        log_.emplace();
    }
    void TearDown() override {
        // The capture goes first, so that it removes its hook while the hook is still registered;
        // the reset would drop it.
        log_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    static void File(const std::string& name, const std::string& text) {
        engine::Assets::SetMemoryFile("cfg/" + name, text);
    }

    // Uses the loader directly, without a table class, so each call parses the text it is given. A
    // failed load fails the test but returns an empty vector, so a caller has to assert the size
    // before indexing.
    static std::vector<Probe> LoadProbe(const std::string& text) {
        File("Probe", text);
        auto rows = core::TableLoader::Load<Probe>("Probe");
        EXPECT_TRUE(rows.has_value());
        return rows ? *rows : std::vector<Probe>{};
    }

    // Made after the reset, which drops every log hook.
    std::optional<test::LogCapture> log_;
};

TEST_F(TableLoaderTest, EveryCellTypeConvertsAndDisplayLineIsNotRead) {
    // 65535 and 255 are the largest values their types hold. In the last line, " +4 " shows that a
    // leading plus and spaces around a number are accepted, and ".5" that the digit before the
    // point may be missing.
    auto rows = LoadProbe(
        "编号\t小\t微\t比\t精\t文\t情\n"
        "ID\tSmall\tTiny\tRatio\tExact\tText\tMood\n"
        "3\t65535\t255\t1.5\t-2.25e3\thello world\tWild\n"
        " +4 \t0\t0\t.5\t7\t \t1\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 3);
    EXPECT_EQ(rows[0].Small, 65535);
    EXPECT_EQ(rows[0].Tiny, 255);
    EXPECT_FLOAT_EQ(rows[0].Ratio, 1.5f);
    EXPECT_DOUBLE_EQ(rows[0].Exact, -2250.0);
    EXPECT_EQ(rows[0].Text, "hello world");
    EXPECT_EQ(rows[0].Mood, probe::Mood::Wild);
    // Numbers are trimmed; text is kept as written; an enum may be given by number.
    EXPECT_EQ(rows[1].ID, 4);
    EXPECT_FLOAT_EQ(rows[1].Ratio, 0.5f);
    EXPECT_EQ(rows[1].Text, " ");
    EXPECT_EQ(rows[1].Mood, probe::Mood::Busy);
    EXPECT_TRUE(log_->errors.empty());
}

TEST_F(TableLoaderTest, AGapInTheColumnLineShiftsTheLaterNamesLeft) {
    // "Text" stands in the file's fourth cell but is column 3 after the gaps go.
    auto rows = LoadProbe(
        "a\tb\tc\n"
        "ID\t\tTiny\tText\t\n"
        "5\t9\tsecond\tthird\n");
    // The names left are ID, Tiny and Text, so the cells 5, 9 and "second" go to them, and "third"
    // belongs to no column.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, 5);
    EXPECT_EQ(rows[0].Tiny, 9);
    EXPECT_EQ(rows[0].Text, "second");
    EXPECT_TRUE(log_->errors.empty());
}

TEST_F(TableLoaderTest, LinesSplitOnCrOrLfAndShortRowsKeepDefaults) {
    auto rows = LoadProbe(
        "names\r\n\r\n"
        "ID\tSmall\tText\tUnknownColumn\r"
        "\n\n"
        "1\t\tkept\r\n"
        "2\r\n"
        "3\t7\tx\tignored\textra\n"
        "\t\t\n");
    // Empty lines are dropped wherever they stand, so the display line and the column line are
    // still the first two, and four records remain. The unknown column and the surplus cell in the
    // third record are passed over without an error.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].ID, 1);
    EXPECT_EQ(rows[0].Small, 0);  // empty cell: default
    EXPECT_EQ(rows[0].Text, "kept");
    EXPECT_EQ(rows[1].ID, 2);  // missing trailing cells: defaults
    EXPECT_EQ(rows[1].Text, "");
    EXPECT_EQ(rows[2].Small, 7);
    EXPECT_EQ(rows[2].Text, "x");
    EXPECT_EQ(rows[3].ID, 0);  // a line of empty cells is still a record
    EXPECT_TRUE(log_->errors.empty());
}

TEST_F(TableLoaderTest, QuoteRules) {
    struct Case {
        std::string cell;
        std::string want;
    };
    // Pairs are replaced from left to right. In the last case the three closing quotes first
    // become two, giving "say "hi"" with its outer quotes, and the strip then takes one quote from
    // each end.
    const Case cases[] = {
        {R"("a""b")", R"(a"b)"},  // pairs first, then the outer quotes go
        {R"("")", R"(")"},        // one quote left: too short to strip
        {R"("x")", "x"},
        {R"("ab)", R"("ab)"},
        {R"(a""b)", R"(a"b)"},
        {R"("""")", R"("")"},  // two quotes after the pairs: too short to strip
        {R"(""""")", R"(")"},  // three quotes after the pairs, then the outer two go
        {R"("say ""hi""")", R"(say "hi")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::TableCell::ParseText(c.cell), c.want) << c.cell;
    }
    auto rows = LoadProbe("n\nID\tText\n1\t\"a\"\"b\"\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text, "a\"b");
}

TEST_F(TableLoaderTest, ABadCellIsLoggedAndDefaultedWhileTheRestIsRead) {
    struct Case {
        std::string column;
        std::string cell;
        std::string want;
    };
    // 2147483648, 65536 and 256 are each one above the largest value of their type, and 1e39 is
    // beyond a float's range of about 3.4e38. A lone space trims to nothing but is not an empty
    // cell, so it is an error and not a silent default.
    const Case cases[] = {
        {"ID", "abc", "int32_t"},   {"ID", "12x", "int32_t"},       {"ID", "2147483648", "int32_t"},
        {"ID", "1.0", "int32_t"},   {"Small", "65536", "uint16_t"}, {"Small", "-1", "uint16_t"},
        {"Tiny", "256", "uint8_t"}, {"Tiny", "-0x1", "uint8_t"},    {"Ratio", "1,5", "float"},
        {"Ratio", "1e39", "float"}, {"Exact", "nan", "double"},     {"Exact", "1.5.2", "double"},
        {"Mood", "Sleepy", "Mood"}, {"ID", " ", "int32_t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + "=" + c.cell);
        // The cases share one capture, and the comparison below expects exactly one line.
        log_->errors.clear();
        auto rows = LoadProbe("n\n" + c.column + "\tText\n" + c.cell + "\tafter\n");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ID, 0);
        EXPECT_EQ(rows[0].Small, 0);
        EXPECT_EQ(rows[0].Tiny, 0);
        EXPECT_EQ(rows[0].Ratio, 0.0f);
        EXPECT_EQ(rows[0].Exact, 0.0);
        EXPECT_EQ(rows[0].Mood, probe::Mood::Calm);
        // The cell behind the bad one is still read, so a bad cell costs only itself.
        EXPECT_EQ(rows[0].Text, "after");
        // Row=3 is the first data line, counted after the display line and the column line. Get
        // repeats the cell as written, so for the lone space the message ends in that space.
        EXPECT_EQ(log_->errors, std::vector<std::string>{"表数据错误: Row=3 Column=1 Name=" + c.column +
                                                         " Want=" + c.want + " Get=" + c.cell});
    }
}

TEST_F(TableLoaderTest, RowAndColumnOfAnErrorCountDataLinesAndNamedColumns) {
    // The bad cell stands in the fifth line of the text but is reported as row 4, because the
    // empty line is not counted. Tiny is column 2, because the gap between the names is dropped.
    LoadProbe("n\nID\t\tTiny\n1\t2\n\n2\t300\n");
    EXPECT_EQ(log_->errors,
              std::vector<std::string>{"表数据错误: Row=4 Column=2 Name=Tiny Want=uint8_t Get=300"});
}

TEST_F(TableLoaderTest, TheWrappedFormLoadsTheSameRecords) {
    const std::string plain =
        "编号\t名字\n"
        "ID\tText\tSmall\n"
        "1\t苹果\t10\n"
        "2\t\"q\"\"uote\"\t20\r\n";
    // The cuts below fall after 10 and 17 characters, inside groups of four, so the pieces cannot
    // be decoded one by one; the characters have to be joined across markers and white space.
    const std::string encoded = core::Base64::Encode(plain);
    // Markers anywhere, line breaks and spaces between the Base64 characters.
    std::string wrapped = "zorvane" + encoded.substr(0, 10) + "\r\n " + encoded.substr(10, 7) + "zorvane\t" +
                          encoded.substr(17) + "\n";
    auto a = LoadProbe(plain);
    auto b = LoadProbe(wrapped);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].ID, a[i].ID);
        EXPECT_EQ(b[i].Text, a[i].Text);
        EXPECT_EQ(b[i].Small, a[i].Small);
    }
    // The quote rule also applies to the decoded text.
    EXPECT_EQ(b[1].Text, "q\"uote");
    EXPECT_TRUE(log_->errors.empty());
}

TEST_F(TableLoaderTest, BrokenBase64GivesNoRowsAndALoggedError) {
    const std::string good = core::Base64::Encode("n\nID\n1\n");
    // The plain text is 7 bytes, so its Base64 form has 12 characters and ends in "=="; without
    // the last one, 11 are left. "QR==" would give the same byte as "QQ==", but R (17) sets a low
    // bit that one byte does not use, where Q (16) has zeros.
    const std::string cases[] = {
        "zorvane" + good.substr(0, good.size() - 1),  // length not a multiple of four
        "zorvane" + good + "!!!!",                    // characters outside the alphabet
        "zorvaneQQ=A" + good,                         // padding in the middle
        "zorvaneQ===",                                // too much padding
        "zorvaneQR==",                                // leftover bits set
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        log_->errors.clear();
        File("Probe", text);
        EXPECT_FALSE(core::TableLoader::Load<Probe>("Probe").has_value());
        EXPECT_TRUE(log_->HasErrorStartingWith("表格文件解码失败")) << testing::PrintToString(log_->errors);
    }
    // Correct padding still passes: two signs after a single byte, one sign after two.
    EXPECT_EQ(core::Base64::Decode("QQ=="), std::optional<std::string>("A"));
    EXPECT_EQ(core::Base64::Decode("QUI="), std::optional<std::string>("AB"));
}

TEST_F(TableLoaderTest, FilesWithoutDataLinesAndBadNamesGiveNone) {
    // Without the empty lines only the display line and the column line remain, one short of the
    // least a table needs.
    File("Short", "names\r\n\r\nID\tText\r\n\n");
    EXPECT_FALSE(core::TableLoader::Load<Probe>("Short").has_value());
    EXPECT_TRUE(log_->HasError("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Short"));

    EXPECT_FALSE(core::TableLoader::Load<Probe>("").has_value());
    EXPECT_TRUE(log_->HasError("表名有问题"));

    // Cleared so that the count below covers just the missing file.
    log_->errors.clear();
    EXPECT_FALSE(core::TableLoader::Load<Probe>("NoSuchTable").has_value());
    EXPECT_EQ(log_->errors.size(), 1u);
}

TEST_F(TableLoaderTest, DuplicateKeysLetTheLaterRowWinTheIndex) {
    File("Probe", "n\nID\tText\n1\tfirst\n2\tother\n1\tlater\n");
    ProbeTable table;
    const auto* all = table.All();
    ASSERT_NE(all, nullptr);
    // All keeps the three rows, repeated key included; only the lookup by key settles on one of
    // them.
    EXPECT_EQ(all->size(), 3u);
    ASSERT_NE(table.Get(1), nullptr);
    EXPECT_EQ(table.Get(1)->Text, "later");
    EXPECT_EQ(table.Get(2)->Text, "other");
    EXPECT_EQ(table.Get(3), nullptr);
}

TEST_F(TableLoaderTest, AFailedLoadIsTriedAgainAndTheBaseTableNeverLoads) {
    ProbeTable table;
    // Get and All each start a load while the table has no rows, and there is no Probe file yet.
    EXPECT_EQ(table.Get(1), nullptr);
    EXPECT_EQ(table.All(), nullptr);
    EXPECT_EQ(log_->errors.size(), 2u);  // each try logs
    File("Probe", "n\nID\n1\n");
    // The same object loads now, so an earlier failure is not remembered.
    ASSERT_NE(table.Get(1), nullptr);

    BareTable bare;
    EXPECT_EQ(bare.All(), nullptr);
    EXPECT_EQ(bare.Get(1), nullptr);
}

TEST_F(TableLoaderTest, TaskTableReadsEveryColumn) {
    File("Task",
         "编号\t名字\n"
         "ID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\tUICoexist\tlv\tachievement\n"
         "101\t通关\t通关{0}次\t3\t2\t1\t50\t5\ta|b\t1\t4\tach_1\n");
    const core::Task* t = core::TaskTable::Instance().Get(101);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name, "通关");
    EXPECT_EQ(t->Desc, "通关{0}次");
    EXPECT_EQ(t->bType, 3);
    EXPECT_EQ(t->StarNum, 2);
    EXPECT_EQ(t->IsDaily, 1);
    EXPECT_EQ(t->Reward, 50);
    EXPECT_EQ(t->IntParams, 5);
    // The loader does not split at the bar; the cell stays one text.
    EXPECT_EQ(t->StrParams, "a|b");
    EXPECT_EQ(t->UICoexist, 1);
    EXPECT_EQ(t->lv, 4);
    EXPECT_EQ(t->achievement, "ach_1");
}

TEST_F(TableLoaderTest, ALevelWithSeveralShapesDrawsOneAtEveryRead) {
    File("Level", "n\nID\tshape_ids\ttime\tgold_blocks\n1\t12|15\t300\t\n2\t7\t60\t\n3\tx|y\t0\t\n");
    const core::Voxa3dLevel* multi = core::LevelTable::Instance().Get(1);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->time, 300);
    std::set<int32_t> seen;
    // Each call draws again. With an even draw, the chance that 64 calls all give the same shape
    // is 2 / 2^64, so a failure here points to the code and not to luck.
    for (int i = 0; i < 64; ++i) {
        seen.insert(multi->ShapeId());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{12, 15}));
    EXPECT_EQ(core::LevelTable::Instance().Get(2)->ShapeId(), 7);

    // Neither "x" nor "y" is a number, so there is no shape to draw: the result is 0 and an error
    // is logged.
    EXPECT_EQ(core::LevelTable::Instance().Get(3)->ShapeId(), 0);
    EXPECT_TRUE(log_->HasErrorStartingWith("关卡形状编号错误"));
}

}  // namespace
