#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

// What the mixer was asked to play; tests read it instead of listening.
struct PlayedSound {
    std::string clip;   // resource path of the clip
    float volume = 1;   // 0..1 after the caller's scale
    bool loop = false;  // a looping voice rather than a one-shot
    int voice = -1;     // the looping voice's id, -1 for one-shots
};

// The game's sound output on SDL2_mixer: one-shot clips on free channels and a
// few looping voices (music, a looping effect) on channels of their own. When
// no audio device can be opened the game carries on silently: every call still
// works and is recorded, and the log says so once.
class Audio {
public:
    static Audio& Instance();

    // Opens the device (idempotent). False when running silently.
    bool Open();
    // Closes the device and frees every clip's samples.
    void Close();
    bool IsOpen() const { return opened_; }
    bool IsSilent() const { return !opened_; }

    // Loads a clip by resource path ("sounds/click"), cached; null when the
    // resource is missing or is not a WAV/OGG file (logged once per path).
    std::shared_ptr<SoundClip> Load(std::string_view resourcePath);

    // Plays a clip once at volume (0..1). Null clips play nothing.
    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volume);

    // Looping voices: an id for the life of the game.
    int CreateVoice();
    void PlayVoice(int voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume);
    void SetVoiceVolume(int voice, float volume);
    void StopVoice(int voice);
    bool IsVoicePlaying(int voice) const;
    float VoiceVolume(int voice) const;

    // Master switch for every channel (0..1), kept across Open/Close.
    void SetMasterVolume(float volume);

    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // Closes the device, forgets clips, voices and the record.
    static void ResetForTests();

private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<SoundClip> clip;
        float volume = 1;
        bool playing = false;
        bool loop = false;
    };
    Audio() = default;
    void ApplyVolume(const Voice& voice) const;

    bool opened_ = false;
    bool triedOpen_ = false;
    bool saidSilent_ = false;
    float master_ = 1;
    std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> clips_;
    std::vector<std::string> badPaths_;
    std::vector<Voice> voices_;
    std::vector<PlayedSound> played_;
};

}  // namespace engine
