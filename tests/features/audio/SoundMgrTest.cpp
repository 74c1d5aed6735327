/*
 * Sends sound messages over the bus to a SoundMgr and checks three things: the reply, what the
 * audio engine recorded as played, and which switches reached the preference store. The sound
 * table and its clips are memory files laid down before Start builds and initialises the manager.
 * Effects and music have separate switches that act through volume, so a silenced sound is still
 * played and recorded. Preferences pass through a cache, so a test flushes it before reading the
 * store.
 */
#include <gtest/gtest.h>

#include "core/data/LogCapture.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/SoundTable.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "features/audio/SoundMgr.h"
#include "support/BusFixture.h"

namespace {

using core::MsgId;
using core::MsgSender;

// A PCM WAV header with no samples: enough for the table and the mixer to take it as a clip.
std::string EmptyWav() {
    std::string w = "RIFF";
    // Shifts out the low byte first, as WAV wants it, whatever the byte order of the machine: 36
    // becomes 24 00 00 00 in hex.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk with its
    // header and 8 for the data header make 36, with nothing added for samples.
    u32(36);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second have to agree with the fields around them: 22050 frames of one channel at 2
    // bytes make 44100.
    u32(44100);
    u16(2);
    u16(16);
    w += "data";
    u32(0);
    return w;
}

class AudioSoundMgr : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // A plain pointer to a fixture member, so what is stored outlives both the preference
        // cache and the manager when a test relaunches.
        core::PlayerPrefsMgr::SetStore(&store_);
        engine::Assets::SetMemoryFile("cfg/sound",
                                      "编号\t名称\t路径\nID\tName\tURL\n"
                                      "1\t通用-背景音乐\ttest/music\n"
                                      "2\t通用-金币\ttest/coin\n"
                                      "3\t3DTRX_警报\ttest/alarm\n");
        for (const char* path : {"test/music", "test/coin", "test/alarm"}) {
            engine::Assets::SetMemoryFile(path, EmptyWav());
        }
    }
    void TearDown() override {
        // The manager goes before the base tears down its part; left to the member's own
        // destructor it would go after.
        sound_.reset();
        BusFixture::TearDown();
    }

    features::SoundMgr& Start() {
        sound_ = core::MsgHandler::Create<features::SoundMgr>();
        sound_->Init();
        return *sound_;
    }
    // A second launch: the cache is gone, the store stays.
    void Relaunch() {
        // Flushing has to come before the reset: switches still waiting in the cache would
        // otherwise be lost and the second launch would not see them.
        core::PlayerPrefsMgr::FlushNow();
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        // The new bus is in place before Start makes the new manager, and the old manager is not
        // destroyed until Start assigns over it.
        bus = std::make_unique<core::MsgBus>();
        Start();
    }
    int Status(MsgId id) {
        core::IMsgResult* r = MsgSender::SendNil(id);
        // No reply becomes -99, which no switch state equals, so a message nobody answers fails
        // the comparison instead of crashing the test.
        return r == nullptr ? -99 : r->AsInt();
    }
    // Needs at least one recorded sound, since back() on an empty list is undefined. After Start
    // the music normally provides it.
    const engine::PlayedSound& LastPlayed() { return engine::Audio::Instance().Played().back(); }

    engine::MemoryPrefStore store_;
    std::unique_ptr<features::SoundMgr> sound_;
};

TEST_F(AudioSoundMgr, StartsTheMusicAtHalfVolumeWithBothSwitchesOn) {
    Start();
    EXPECT_EQ(Status(MsgId::GetSoundStatus), 1);
    EXPECT_EQ(Status(MsgId::GetBgSoundStatus), 1);
    // An assertion that stops the test, because the lines below read the last entry.
    ASSERT_FALSE(engine::Audio::Instance().Played().empty());
    EXPECT_EQ(LastPlayed().clip, "test/music");
    EXPECT_TRUE(LastPlayed().loop);
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.5f);
    // The first start writes both switches down as it sets them.
    core::PlayerPrefsMgr::FlushNow();
    // The default of -1 tells a missing key apart from a switch stored as 0 or 1.
    EXPECT_EQ(store_.GetInt(features::SoundMgr::kSoundKey, -1), 1);
    EXPECT_EQ(store_.GetInt(features::SoundMgr::kBgSoundKey, -1), 1);
}

TEST_F(AudioSoundMgr, TheSwitchesAreKeptAcrossLaunches) {
    Start();
    // The 1 in the reply means the message was handled, not the new state, which is 0 here.
    EXPECT_EQ(MsgSender::SendInt(MsgId::SwitchSoundStatus, 0)->AsInt(), 1);
    EXPECT_EQ(MsgSender::SendInt(MsgId::SwitchBgSoundStatus, 0)->AsInt(), 1);
    Relaunch();
    EXPECT_EQ(Status(MsgId::GetSoundStatus), 0);
    EXPECT_EQ(Status(MsgId::GetBgSoundStatus), 0);
    EXPECT_EQ(store_.GetInt(features::SoundMgr::kSoundKey, -1), 0);
    EXPECT_EQ(store_.GetInt(features::SoundMgr::kBgSoundKey, -1), 0);
    // The music still starts, silent.
    EXPECT_EQ(LastPlayed().clip, "test/music");
    EXPECT_FLOAT_EQ(engine::Audio::Instance().VoiceVolume(sound_->MusicVoice()), 0.0f);
}

TEST_F(AudioSoundMgr, SwitchingTheMusicChangesItsVolumeAtOnce) {
    Start();
    // Taken once and used after both switches: the same voice goes to 0 and back to 0.5 while
    // playing on, so the music is not restarted.
    const int voice = sound_->MusicVoice();
    MsgSender::SendInt(MsgId::SwitchBgSoundStatus, 0);
    EXPECT_FLOAT_EQ(engine::Audio::Instance().VoiceVolume(voice), 0.0f);
    MsgSender::SendInt(MsgId::SwitchBgSoundStatus, 1);
    EXPECT_FLOAT_EQ(engine::Audio::Instance().VoiceVolume(voice), 0.5f);
    EXPECT_TRUE(engine::Audio::Instance().IsVoicePlaying(voice));
}

TEST_F(AudioSoundMgr, WithEffectsOffAClipStillAnswersButPlaysSilently) {
    Start();
    MsgSender::SendInt(MsgId::SwitchSoundStatus, 0);
    // Being switched off is not reported to the sender. The clip is recorded with volume 0, and
    // the reply is the same 1 as for an audible one.
    core::IMsgResult* r = MsgSender::SendString(MsgId::PlayClipSound, "通用-金币");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(LastPlayed().clip, "test/coin");
    EXPECT_FALSE(LastPlayed().loop);
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.0f);

    MsgSender::SendInt(MsgId::SwitchSoundStatus, 1);
    MsgSender::PlayClipSound("通用-金币");
    EXPECT_FLOAT_EQ(LastPlayed().volume, 1.0f);
}

TEST_F(AudioSoundMgr, TurningEffectsOffLeavesAPlayingLoopAtItsVolume) {
    Start();
    MsgSender::SendString(MsgId::PlayLoopSound, "3DTRX_警报");
    const int voice = sound_->LoopVoice();
    // A negative number would be no voice, and the volume checks below would then say nothing
    // about the loop.
    ASSERT_GE(voice, 0);
    EXPECT_NE(voice, sound_->MusicVoice());
    MsgSender::SendInt(MsgId::SwitchSoundStatus, 0);
    // Unlike the music switch, the effects switch does not touch a voice that already runs; it
    // sets the volume when a sound is started.
    EXPECT_FLOAT_EQ(engine::Audio::Instance().VoiceVolume(voice), 1.0f);
    // Played again, it takes the switch.
    MsgSender::SendString(MsgId::PlayLoopSound, "3DTRX_警报");
    EXPECT_FLOAT_EQ(engine::Audio::Instance().VoiceVolume(voice), 0.0f);
    MsgSender::SendNil(MsgId::StopLoopSound);
    EXPECT_FALSE(engine::Audio::Instance().IsVoicePlaying(voice));
    // Stopping the loop must leave the music voice running, as the two are tracked apart.
    EXPECT_TRUE(engine::Audio::Instance().IsVoicePlaying(sound_->MusicVoice()));
}

TEST_F(AudioSoundMgr, ANameNoRowHoldsPlaysNothing) {
    Start();
    // The music has already been recorded by now, so the test compares counts instead of expecting
    // an empty list.
    const size_t before = engine::Audio::Instance().Played().size();
    core::IMsgResult* r = MsgSender::SendString(MsgId::PlayClipSound, "不存在的声音");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(engine::Audio::Instance().Played().size(), before);
}

// A clip that cannot be played says so once: a name no row holds, a row whose file is missing, a
// file that is no sound clip.
TEST_F(AudioSoundMgr, AClipThatCannotPlayIsOneLineInTheLog) {
    // Replaces the table from SetUp before Start. The music row is kept so that the start itself
    // has its clip, and the other two rows each fail at a different stage.
    engine::Assets::SetMemoryFile("cfg/sound",
                                  "编号\t名称\t路径\nID\tName\tURL\n"
                                  "1\t通用-背景音乐\ttest/music\n"
                                  "2\t缺文件\ttest/nowhere\n"
                                  "3\t坏文件\ttest/garbage\n");
    engine::Assets::SetMemoryFile("test/garbage", "not a sound at all");
    Start();
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {
        {"不存在的声音", "音效不存在：不存在的声音"},
        {"缺文件", "音效文件不存在：test/nowhere"},
        {"坏文件", "音效文件无法解码：test/garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so a line logged for one name cannot count for the next.
        test::LogCapture log;
        // Three requests for the same name have to yield one line, so the manager must remember
        // what it has already reported.
        for (int i = 0; i < 3; ++i) {
            MsgSender::SendString(MsgId::PlayClipSound, c.name);
        }
        int lines = 0;
        for (const auto& l : log.others) {
            lines += l == c.line ? 1 : 0;
        }
        EXPECT_EQ(lines, 1) << (log.others.empty() ? std::string("no line") : log.others.back());
    }
}

TEST_F(AudioSoundMgr, AWrongPayloadIsLoggedAndStillAnswered) {
    Start();
    const size_t before = engine::Audio::Instance().Played().size();
    // This message carries no text where a clip name is expected. It is answered with 1 and plays
    // nothing.
    core::IMsgResult* r = MsgSender::SendNil(MsgId::PlayClipSound);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    // A switch message without a number must not be read as 0: effects are still on afterwards.
    EXPECT_EQ(MsgSender::SendNil(MsgId::SwitchSoundStatus)->AsInt(), 1);
    EXPECT_EQ(Status(MsgId::GetSoundStatus), 1);
    EXPECT_EQ(engine::Audio::Instance().Played().size(), before);
}

}  // namespace
