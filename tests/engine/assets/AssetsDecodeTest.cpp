/*
 * Feeds small pictures, sounds and OBJ texts to Assets and checks the decoded result, or the null,
 * empty or error answer when the input cannot be used. Each test has a temporary directory as
 * resource root and asks for resources by name without extension.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>
#include <string>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

namespace {

using engine::Assets;

// Expects w * h * 4 bytes, four per pixel, in rows of w * 4. The writer may deliver its output in
// several pieces, so the callback appends to the string.
std::string Png(int w, int h, const std::vector<uint8_t>& rgba) {
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

class AssetsDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before SetRoot, so that it cannot undo the new root. Log output is then muted, as
        // several tests provoke failures on purpose.
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        Assets::SetRoot(dir_.Path().string());
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
    test::TempDir dir_;
};

TEST_F(AssetsDecode, TexturesDecodeToRgbaAndAreSharedWhileHeld) {
    // Six pixels of four bytes each for a 3 by 2 picture. Alphas such as 128 and 40 would reveal a
    // decoder that drops or multiplies them.
    std::vector<uint8_t> px = {255, 0,  0,  255, 0, 255, 0, 128, 0, 0, 255, 255,
                               10,  20, 30, 40,  1, 2,   3, 4,   5, 6, 7,   8};
    std::filesystem::create_directories(dir_.Path() / "skins3");
    std::ofstream(dir_.File("skins3/apple.png"), std::ios::binary) << Png(3, 2, px);
    // A text file of the same name must not shadow the picture.
    std::ofstream(dir_.File("skins3/apple.txt")) << "not a picture";
    auto tex = Assets::LoadTexture("skins3/apple");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->pixels, px);
    EXPECT_EQ(tex->name, "skins3/apple");
    EXPECT_EQ(Assets::LoadTexture("skins3/apple"), tex);
}

TEST_F(AssetsDecode, MissingBrokenOrEscapingResourcesAnswerNothing) {
    Assets::SetMemoryFile("skins3/bad.png", "definitely not a png");
    EXPECT_EQ(Assets::LoadTexture("skins3/bad"), nullptr);
    EXPECT_EQ(Assets::LoadTexture("skins3/none"), nullptr);
    EXPECT_EQ(Assets::LoadModel("Item"), nullptr);
    EXPECT_EQ(Assets::LoadAudioClip("sounds/none"), nullptr);
    // The file really exists beside the root, so the empty answer shows that the path was refused
    // and not that nothing was there.
    std::ofstream(dir_.Path().parent_path() / "outside.txt") << "secret";
    EXPECT_EQ(Assets::LoadText("../outside"), std::nullopt);
    EXPECT_EQ(Assets::LoadTexture("/etc/passwd"), nullptr);
}

TEST_F(AssetsDecode, AudioClipsCarryTheFileBytes) {
    std::filesystem::create_directories(dir_.Path() / "sounds");
    std::ofstream(dir_.File("sounds/click.wav"), std::ios::binary) << "RIFF....WAVE";
    auto clip = Assets::LoadAudioClip("sounds/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "sounds/click");
    EXPECT_EQ(clip->file, dir_.File("sounds/click.wav"));
    EXPECT_EQ(std::string(clip->bytes.begin(), clip->bytes.end()), "RIFF....WAVE");
}

TEST_F(AssetsDecode, ObjFacesBecomeTrianglesWithSharedCorners) {
    // The first face has four corners and is split as a fan into 0, 1, 2 and 0, 2, 3. Negative
    // indices count back from the latest entry: with four vertices, -4, -2 and -1 mean the first,
    // third and fourth, giving 0, 2, 3. Corners with the same position, uv and normal are reused,
    // so seven corners need only four vertices.
    const char* quad =
        "# a square facing -z\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 -1\n"
        "o square\ns off\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
        "f -4/-4/-1 -2/-2/-1 -1/-1/-1\n";
    std::string error;
    auto m = Assets::ParseObj(quad, error);
    ASSERT_TRUE(m.has_value()) << error;
    EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
    EXPECT_EQ(m->positions.size(), 4u);
    EXPECT_EQ(m->uvs[2], glm::vec2(1, 1));
    EXPECT_EQ(m->normals[0], glm::vec3(0, 0, -1));
}

TEST_F(AssetsDecode, ObjWithoutNormalsGetsThemFromItsFaces) {
    std::string error;
    auto m = Assets::ParseObj("v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n", error);
    ASSERT_TRUE(m.has_value()) << error;
    // (b - a) x (c - a) = (0,1,0) x (1,0,0) = (0,0,-1)
    EXPECT_EQ(m->normals[0], glm::vec3(0, 0, -1));
    // Without vt lines the uvs are still there, filled with zeros.
    EXPECT_EQ(m->uvs[0], glm::vec2(0, 0));
}

TEST_F(AssetsDecode, BrokenObjFilesSayWhere) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Lines count from 1. The rows cover a face naming a vertex that does not exist, a vertex with
    // two coordinates, a face with two corners, an index that is no number, index 0, which OBJ
    // does not have, and a text without faces.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\n", "line 4"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 x\n", "line 4"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n", "line 4"},
        {"# nothing\n", "no faces"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Assets::ParseObj(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

}  // namespace
