/*
 * Checks the audio layer without real sound hardware and the sound table against the clips it
 * names. The tests choose the SDL driver through an environment variable, which has to be set
 * before the device is opened. They then read the outcome from the list of played sounds, the
 * voice states and the log. The fixture resets the engine's shared state around each test, because
 * the audio object is a single instance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace {

class AudioFixture : public ::testing::Test {
protected:
    // The asset root is set after the reset, and the driver in use is remembered because the tests
    // overwrite it for the whole process.
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Assets::SetRoot(VOXA_SOURCE_DIR "/assets");
        saved_ = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }
    std::string saved_;
};

// An unknown driver makes opening fail. The second attempt fails too but must not log again.
// Loading, playing and voice control still keep their records, so game code needs no special case
// for silence.
TEST_F(AudioFixture, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int lines = 0;
    engine::Log::AddHook([&](engine::LogLevel, std::string_view text) {
        lines += text.find("runs silently") != std::string_view::npos ? 1 : 0;
    });
    auto& audio = engine::Audio::Instance();
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.Open());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(lines, 1);
    auto clip = audio.Load("sounds/tile_pick");
    ASSERT_NE(clip, nullptr);
    audio.PlayOneShot(clip, 0.5f);
    int music = audio.CreateVoice();
    audio.PlayVoice(music, audio.Load("sounds/bg_music"), true, 0.5f);
    // Volume zero does not stop the voice: it still counts as playing below.
    audio.SetVoiceVolume(music, 0.0f);
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].clip, "sounds/tile_pick");
    EXPECT_TRUE(audio.Played()[1].loop);
    EXPECT_TRUE(audio.IsVoicePlaying(music));
    EXPECT_EQ(audio.VoiceVolume(music), 0.0f);
}

// A clip asked for before the device opened is decoded when it opens; one the mixer cannot decode
// is a line in the log, not a silent gap.
TEST_F(AudioFixture, AClipTheMixerCannotDecodeIsLoggedWhenTheDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    // The hook is in place before the load and the opening, so a line from either is caught.
    engine::Log::AddHook([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    // A WAV header over nothing a mixer can read.
    engine::Assets::SetMemoryFile("test/broken",
                                  std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\xff'));
    auto& audio = engine::Audio::Instance();
    // Loading succeeds although the bytes are unreadable, since decoding waits for the device; the
    // failure shows only in the log.
    ASSERT_NE(audio.Load("test/broken"), nullptr);
    ASSERT_TRUE(audio.Open());
    int found = 0;
    for (const auto& l : lines) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. The result adds 0 or 1.
        found += l.rfind("audio: the mixer could not decode the clip (", 0) == 0 &&
                 l.find("test/broken") != std::string::npos;
    }
    EXPECT_EQ(found, 1);
}

TEST_F(AudioFixture, OnTheDummyDeviceClipsDecodeAndPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = engine::Audio::Instance();
    // The device is open before the clip is loaded, so the decoded chunk must be there as soon as
    // the load returns.
    ASSERT_TRUE(audio.Open());
    auto clip = audio.Load("sounds/coin");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_EQ(audio.Played().size(), 1u);
    EXPECT_EQ(audio.Load("sounds/nothing-here"), nullptr);
    EXPECT_EQ(audio.Load("cfg/sound"), nullptr);  // a text file is no sound clip
}

TEST_F(AudioFixture, EverySoundTableRowNamesItsOwnShortClip) {
    auto table = engine::Assets::LoadText("cfg/sound");
    ASSERT_TRUE(table.has_value());
    std::istringstream in(*table);
    std::string line;
    // The table's first line is read and dropped; the second holds the column names.
    std::getline(in, line);
    std::getline(in, line);
    EXPECT_EQ(line, "ID\tName\tURL");
    std::set<std::string> names, urls;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        // For "7, tab, A, tab, sounds/x" a is 1 and b is 3, giving the name "A" and the rest as
        // the URL. With no tab at all, a + 1 wraps to 0, the second search also finds nothing, and
        // the check below catches the row.
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        std::string name = line.substr(a + 1, b - a - 1), url = line.substr(b + 1);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        EXPECT_TRUE(urls.insert(url).second) << "shared file: " << url;
        auto clip = engine::Audio::Instance().Load(url);
        ASSERT_NE(clip, nullptr) << url;
        // Background music may last up to 12 seconds, every other clip 2.
        float limit = name == "通用-背景音乐" ? 12.0f : 2.0f;
        EXPECT_GT(clip->Seconds(), 0.03f) << url;
        EXPECT_LE(clip->Seconds(), limit) << url;
        ++rows;
    }
    for (const char* needed :
         {"通用-背景音乐", "通用-点击（界面）", "通用-奖励",      "通用-金币",      "3DTRX_星星收获",
          "通用-开始",     "通用-成功过关",     "通用-失败",      "通用-复活",      "通用-复活加时间",
          "通用-成就1",    "3DTRX_选中",        "3DTRX_消除",     "3DTRX_撤回",     "3DTRX_刷新洗牌",
          "3DTRX_警报",    "3DTRX_胜利星星",    "3DTRX_胜利欢呼", "3DTRX_结束金猪", "3DTRX_提示"}) {
        EXPECT_TRUE(names.count(needed)) << needed;
    }
    // The list above has 20 different names and the table's names are unique, so 20 rows mean that
    // the table holds exactly these. A new sound needs both the list and this number changed.
    EXPECT_EQ(rows, 20);
}

}  // namespace
