#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace engine {
class SoundClip;
}

namespace features {

// Sound for every module through the bus: one-shot clips by their name in the
// "sound" table, one looping music and one looping effect, and the two switches of
// the settings window, kept across launches.
class SoundMgr : public core::MsgHandler, public core::IManager {
public:
    static constexpr std::string_view kSoundKey = "_SoundValue";
    static constexpr std::string_view kBgSoundKey = "_BgSoundValue";
    static constexpr std::string_view kMusicClip = "通用-背景音乐";

    SoundMgr();
    ~SoundMgr() override;

    void Init() override;

    // The effects switch, 1 on and 0 off; also the volume scale of every effect.
    int32_t SoundStatus() const { return soundStatus; }
    int32_t BgSoundStatus() const { return bgSoundStatus; }
    // Both store the value; the music's volume follows its switch at once.
    void SetSoundStatus(int32_t status);
    void SetBgSoundStatus(int32_t status);

    // The engine's voice ids of the two looping sources, -1 before their first use.
    int MusicVoice() const { return musicVoice_; }
    int LoopVoice() const { return loopVoice_; }

private:
    // The clip of a name, loaded on first use and kept; null when no row names it.
    std::shared_ptr<engine::SoundClip> ClipOf(std::string_view name);
    void PlayClip(std::string_view name);
    void PlayBg(std::string_view name);
    void PlayLoop(std::string_view name);

    int32_t soundStatus = 1;    // NOLINT(readability-identifier-naming): the name the game gives it
    int32_t bgSoundStatus = 1;  // NOLINT(readability-identifier-naming): the name the game gives it
    int musicVoice_ = -1;
    int loopVoice_ = -1;
    std::map<std::string, std::shared_ptr<engine::SoundClip>, std::less<>> clips_;
    // Names no row of the sound table holds, logged once each.
    std::vector<std::string> missing_;
};

}  // namespace features
