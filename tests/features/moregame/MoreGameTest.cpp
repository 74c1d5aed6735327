/*
 * Checks the promoted game record and the manager's static helpers directly, without starting the
 * game. The record tests cover the package name rule, picture names, the merge of a newer listing
 * and the reading of JSON. The file tests then take records through saving and loading, cut an
 * oversized download and write icons to disk. Only the file tests touch shared state, namely the
 * data folder path and whatever the reset registry clears, so they use a fixture that resets both
 * ends of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "features/moregame/MoreGame.h"
#include "features/moregame/MoreGameMgr.h"
#include "support/TempDir.h"

namespace {

using features::MoreGame;
using features::MoreGameMgr;

// A name needs at least two parts joined by single dots. Each part starts with a letter and goes
// on with letters, digits or underscores, all plain ASCII. The last two rows fix the length limit:
// "a." with 253 letters makes 255 characters and passes, with 254 it makes 256 and fails.
TEST(MoreGame, PackageNamesFollowTheAndroidGrammar) {
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"com.example.game", true},
        {"a.b", true},
        {"Com.Ex_1.A9_", true},
        {"", false},
        {"com", false},
        {".com.example", false},
        {"com..example", false},
        {"com.example.", false},
        {"1com.example", false},
        {"com.1example", false},
        {"com._example", false},
        {"com.example&referrer=evil", false},
        {"com.example/../../x", false},
        {"com.example game", false},
        {"com.example\n", false},
        {"com.example#top", false},
        {"com.exa%20mple", false},
        {"com.\xe4\xbd\xa0\xe5\xa5\xbd", false},
        {"a." + std::string(253, 'b'), true},
        {"a." + std::string(254, 'b'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoreGame::IsPackageName(c.name), c.ok) << '"' << c.name << '"';
    }
}

// Index 0 is the icon, 1 the first big picture, and the higher indexes tried here all fall back to
// the second, both for names and for the marks behind Item. Copy takes over the listing's fields,
// keeps the id and the click count, and clears the picture marks only when the version differs.
TEST(MoreGame, PicturesAreNamedByIdAndANewVersionFetchesThemAgain) {
    MoreGame g;
    g.id = 42;
    EXPECT_EQ(g.img_url(), "42_s.png");
    EXPECT_EQ(g.GetUrl(0), "42_s.png");
    EXPECT_EQ(g.GetUrl(1), "42_b1.png");
    EXPECT_EQ(g.GetUrl(2), "42_b2.png");
    EXPECT_EQ(g.GetUrl(7), "42_b2.png");
    g.Item(0) = 1;
    g.Item(1) = 1;
    // Item returns a reference, and index 5 lands on the second big picture, as the check of
    // bg_img_2 shows.
    g.Item(5) = 1;
    EXPECT_TRUE(g.IsDone());
    EXPECT_EQ(g.bg_img_1, 1);
    EXPECT_EQ(g.bg_img_2, 1);
    g.version = 3;
    g.ClickNum = 2;

    // Its id is left unset on purpose of the check below: Copy must not carry it over the 42.
    MoreGame same;
    same.pkg_name = "com.example.renamed";
    same.name = "Renamed";
    same.game_group = 4;
    same.version = 3;
    g.Copy(same);
    EXPECT_EQ(g.pkg_name, "com.example.renamed");
    EXPECT_EQ(g.name, "Renamed");
    EXPECT_EQ(g.game_group, 4);
    EXPECT_TRUE(g.IsDone()) << "the same version keeps its pictures";
    EXPECT_EQ(g.id, 42);
    EXPECT_EQ(g.ClickNum, 2) << "store visits are the player's, not the listing's";

    // Only the version differs from the record copied before, so the cleared marks can come from
    // nothing else.
    MoreGame newer = same;
    newer.version = 4;
    g.Copy(newer);
    EXPECT_FALSE(g.IsDone());
    EXPECT_EQ(g.bg_img_1, 0);
    EXPECT_EQ(g.bg_img_2, 0);
    EXPECT_EQ(g.version, 4);
}

// A record needs a valid package name, while a missing id is accepted. A field that is present
// must have the right type: the text "5", the fraction 1.5 and a number beyond 32 bits are all
// refused as ids. 4294967297 is 2^32 + 1 and would turn into 1 if it were simply cut to 32 bits,
// so the range has to be checked before the conversion.
TEST(MoreGame, RecordsWithBadFieldsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {R"({"id": 5, "pkg_name": "com.example.a", "name": "A", "game_group": 2, "version": 1})", true, ""},
        {R"({"pkg_name": "com.example.a"})", true, ""},
        {R"({"id": 5})", false, "pkg_name"},
        {R"({"id": 5, "pkg_name": "market://details?id=com.evil"})", false, "pkg_name"},
        {R"({"id": "5", "pkg_name": "com.example.a"})", false, "id"},
        {R"({"id": 1.5, "pkg_name": "com.example.a"})", false, "id"},
        {R"({"id": 1e30, "pkg_name": "com.example.a"})", false, "id"},
        {R"({"id": 4294967297, "pkg_name": "com.example.a"})", false, "id"},
        {R"({"id": -4294967297, "pkg_name": "com.example.a"})", false, "id"},
        {R"({"id": 1, "pkg_name": 7})", false, "pkg_name"},
        {R"({"id": 1, "pkg_name": "com.example.a", "name": ["x"]})", false, "name"},
        {R"({"id": 1, "pkg_name": "com.example.a", "_ClickNum": true})", false, "_ClickNum"},
        {R"([1, 2])", false, "object"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto g = MoreGame::FromJson(nlohmann::json::parse(c.json), why);
        EXPECT_EQ(g.has_value(), c.ok) << c.json;
        // The reason must name the field at fault. Accepted rows have an empty text here, which
        // find locates in any string, so for them this line checks nothing.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.json << ": " << why;
    }
}

// Gives each test its own data folder and fresh global state.
class MoreGameFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        // The data folder lies one level below the temporary one, so a name that climbs out with
        // "../" lands where the test can look for it.
        engine::DataFolder::SetPath((dir_.Path() / "data").string());
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    // Destroyed only after TearDown, so the folder still exists while the state is reset.
    test::TempDir dir_;
};

// A list goes to text and back with its marks and click counts. Text that cannot be read as a
// whole gives an empty list, while a single bad record costs only itself.
TEST_F(MoreGameFiles, TheSavedListComesBackAndLeavesOutWhatIsBroken) {
    auto a = std::make_shared<MoreGame>();
    a->id = 1;
    a->pkg_name = "com.example.a";
    // Quotes and a letter outside ASCII show that the text is escaped and restored properly.
    a->name = "Ä game \"quoted\"";
    a->img = 1;
    a->ClickNum = 3;
    auto b = std::make_shared<MoreGame>();
    b->id = 2;
    b->pkg_name = "com.example.b";
    const std::string saved = MoreGameMgr::ToSaved({a, b});
    EXPECT_EQ(nlohmann::json::parse(saved).at("target").size(), 2u) << "the list wrapper's field";
    auto back = MoreGameMgr::FromSaved(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->name, a->name);
    EXPECT_EQ(back[0]->ClickNum, 3);
    EXPECT_TRUE(back[0]->IsDone());
    EXPECT_EQ(back[1]->pkg_name, "com.example.b");

    // Covers empty text, cut-off JSON, a root of the wrong type, a "target" that is no array, and
    // a bare null.
    const char* broken[] = {"", "{", "[]", "{\"target\": 5}", "null"};
    for (const char* text : broken) {
        EXPECT_TRUE(MoreGameMgr::FromSaved(text).empty()) << text;
    }
    // The second record has a bad package name and the third is no object; the first must survive
    // both.
    auto mixed = MoreGameMgr::FromSaved(
        R"({"target": [{"id": 1, "pkg_name": "com.example.a"}, {"id": 2, "pkg_name": "../x"}, 7]})");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0]->id, 1);
}

// ParseList tells a failure from an empty list: broken text gives no value, whereas "[]" gives a
// list with no games.
TEST_F(MoreGameFiles, TheDownloadedListMustBeAnArrayAndIsCapped) {
    EXPECT_FALSE(MoreGameMgr::ParseList("[{\"id\": 1,"));
    EXPECT_FALSE(MoreGameMgr::ParseList("{\"id\": 1}"));
    EXPECT_FALSE(MoreGameMgr::ParseList("<html>busy</html>"));
    auto empty = MoreGameMgr::ParseList("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    nlohmann::json huge = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i) {
        huge.push_back({{"id", i}, {"pkg_name", "com.example.g" + std::to_string(i)}, {"game_group", i}});
    }
    auto capped = MoreGameMgr::ParseList(huge.dump());
    ASSERT_TRUE(capped);
    ASSERT_EQ(capped->size(), MoreGameMgr::kMaxGames);
    // Ids start at 0, so the last one kept is kMaxGames - 1, which shows that the front of the
    // list survives the cut.
    EXPECT_EQ(capped->back().id, static_cast<int32_t>(MoreGameMgr::kMaxGames) - 1);
}

TEST_F(MoreGameFiles, IconsStayInsideTheDataFolder) {
    const std::string inside = engine::DataFolder::Path();
    engine::Texture red;
    red.width = 2;
    red.height = 2;
    // Two by two pixels with four bytes each make 16 bytes.
    red.pixels = std::vector<uint8_t>(16, 0);
    for (size_t i = 0; i < red.pixels.size(); i += 4) {
        // The first byte of each pixel is red and the fourth is alpha, so the picture is opaque
        // red.
        red.pixels[i] = 255;
        red.pixels[i + 3] = 255;
    }
    // An icon name must be a plain file name. Separators of either kind, absolute paths and the
    // dot names are refused, even where the path would end up inside the folder, as with
    // "icons/7.png".
    const char* refused[] = {"",           ".",           "..",       "../7_s.png", "../../escape.png",
                             "/tmp/x.png", "icons/7.png", "a\\b.png", "7_s.png/.."};
    for (const char* name : refused) {
        EXPECT_FALSE(MoreGameMgr::IconPath(name)) << name;
        EXPECT_FALSE(MoreGameMgr::SaveIcon(name, red)) << name;
    }
    // Here "../7_s.png" would have landed, one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "7_s.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "escape.png"));

    ASSERT_TRUE(MoreGameMgr::SaveIcon("7_s.png", red));
    const auto path = MoreGameMgr::IconPath("7_s.png");
    ASSERT_TRUE(path);
    EXPECT_EQ(std::filesystem::path(*path).parent_path(), std::filesystem::path(inside));
    std::ifstream in(*path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the index below and asks for more than the eight bytes of the PNG signature, whose
    // second byte is 'P'.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P') << "kept as PNG";
    std::string error;
    auto decoded = engine::Assets::DecodeTexture(bytes, "7_s.png", error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->width, 2);
    // PNG loses nothing, so the pixels must come back byte for byte.
    EXPECT_EQ(decoded->pixels, red.pixels);

    // A second icon under the same name replaces the first whole.
    engine::Texture wide = red;
    // Four by one needs the same 16 bytes as two by two, so the pixels can stay and only the size
    // tells the two pictures apart.
    wide.width = 4;
    wide.height = 1;
    ASSERT_TRUE(MoreGameMgr::SaveIcon("7_s.png", wide));
    std::ifstream again(*path, std::ios::binary);
    const std::vector<uint8_t> replaced{std::istreambuf_iterator<char>(again),
                                        std::istreambuf_iterator<char>()};
    auto now = engine::Assets::DecodeTexture(replaced, "7_s.png", error);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->width, 4);
    // No partial file may be left beside the finished icon.
    EXPECT_FALSE(std::filesystem::exists(*path + ".part"));

    engine::Texture broken = red;
    // Three bytes cannot fill a picture that claims two by two pixels, so saving must fail and
    // leave no file behind.
    broken.pixels.resize(3);
    EXPECT_FALSE(MoreGameMgr::SaveIcon("8_s.png", broken));
    EXPECT_FALSE(std::filesystem::exists(inside + "/8_s.png"));
}

}  // namespace
