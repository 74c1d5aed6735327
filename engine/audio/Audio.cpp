/*
 * Plays sound clips through SDL_mixer and keeps a record of what was asked for, with or without a
 * device. Load caches clips by path; their samples are decoded at once if the device is open,
 * otherwise when Open succeeds. Voices hold the lowest mixer channels, reserved for them, while
 * one-shots take a free channel from the rest. Volumes are kept as 0..1 and multiplied by the
 * master volume on their way to the mixer. Close drops samples and stops voices but keeps clips,
 * voice ids and the master volume, so Open can follow it.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// A full record loses its older half before the next entry: 512 entries become 256, then 257.
constexpr size_t kRecordLimit = 512;

bool IsWav(const std::vector<uint8_t>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool IsOgg(const std::vector<uint8_t>& b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

// Little-endian, whatever the machine's byte order. The caller must make sure that four bytes
// exist from at.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Length of a PCM WAV from its "fmt " byte rate and "data" size; 0 when unreadable.
float WavSeconds(const std::vector<uint8_t>& b) {
    uint32_t byteRate = 0;
    // The chunks start after the 12-byte RIFF/WAVE header; each has a 4-byte tag and a 4-byte size
    // before its data.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = ReadU32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 16 <= b.size()) {
            byteRate = ReadU32(b, at + 16);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The byte rate must have been read by now, so a "data" chunk ahead of "fmt " gives 0.
            // With 176400 bytes a second, 88200 bytes of data last 0.5 seconds.
            return byteRate > 0 ? float(size) / float(byteRate) : 0.0f;
        }
        // RIFF pads odd chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return 0.0f;
}

int ToMixVolume(float v) {
    // Adding 0.5 rounds to nearest: 0.7 of the mixer's 128 is 89.6, which becomes 90 where plain
    // truncation would give 89.
    return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Needs an open device, since the mixer converts samples to the device's format. The 1 makes the
// mixer close rw, even on failure; the chunk has its own samples, so bytes may go afterwards.
void* Decode(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

bool Audio::Open() {
    if (opened_) {
        return true;
    }
    if (triedOpen_) {
        return false;
    }
    // A failed attempt is remembered, so later calls return false at once until Close clears the
    // flag.
    triedOpen_ = true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_Init(MIX_INIT_OGG);
        opened_ = true;
    }
    if (!opened_) {
        if (!saidSilent_) {
            saidSilent_ = true;
            Log::Warning("audio: no sound device could be opened (" + why + "); the game runs silently");
        }
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Voices may have been created before the device opened; their channels are set aside now so
    // that one-shots cannot land on them.
    Mix_ReserveChannels(int(voices_.size()));
    Mix_Volume(-1, ToMixVolume(master_));
    // Clips asked for before the device existed get their samples now.
    for (auto& [path, clip] : clips_) {
        if (clip->Chunk() == nullptr) {
            auto bytes = Assets::LoadBytes(path);
            void* chunk = bytes ? Decode(*bytes) : nullptr;
            if (chunk == nullptr) {
                Log::Warning(
                    "audio: " +
                    (bytes ? "the mixer could not decode the clip (" + std::string(Mix_GetError()) + ")"
                           : std::string("no such sound clip")) +
                    ": " + path);
            }
            // A clip that fails here stays cached with a null chunk, which the play methods record
            // but do not send to the mixer.
            clip->SetChunk(chunk);
        }
    }
    return true;
}

void Audio::Close() {
    // Channels halt before the chunks are dropped, so the mixer is not still reading samples that
    // go away.
    if (opened_) {
        Mix_HaltChannel(-1);
    }
    for (auto& [path, clip] : clips_) {
        clip->SetChunk(nullptr);
    }
    for (auto& v : voices_) {
        v.playing = false;
    }
    if (opened_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    opened_ = false;
    triedOpen_ = false;
}

std::shared_ptr<SoundClip> Audio::Load(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) {
        return it->second;
    }
    std::string path(resourcePath);
    auto complain = [&](const std::string& what) {
        // Failed loads are not cached, so each later call tries the file again; this list only
        // keeps the warning from repeating.
        if (std::find(badPaths_.begin(), badPaths_.end(), path) == badPaths_.end()) {
            badPaths_.push_back(path);
            Log::Warning("audio: " + what + ": " + path);
        }
    };
    auto bytes = Assets::LoadBytes(path);
    if (!bytes) {
        complain("no such sound clip");
        return nullptr;
    }
    if (!IsWav(*bytes) && !IsOgg(*bytes)) {
        complain("not a WAV or OGG sound clip");
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(path, IsWav(*bytes) ? WavSeconds(*bytes) : 0.0f);
    if (opened_) {
        void* chunk = Decode(*bytes);
        if (chunk == nullptr) {
            complain(std::string("the mixer could not decode the clip (") + Mix_GetError() + ")");
            return nullptr;
        }
        clip->SetChunk(chunk);
    }
    clips_.emplace(path, clip);
    return clip;
}

void Audio::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    if (played_.size() >= kRecordLimit) {
        played_.erase(played_.begin(), played_.begin() + kRecordLimit / 2);
    }
    // Recorded before the device is looked at, so silent runs and zero volumes leave an entry too.
    played_.push_back({clip->Path(), std::clamp(volume, 0.0f, 1.0f), false, -1});
    if (!opened_ || clip->Chunk() == nullptr || volume <= 0.0f) {
        return;
    }
    // -1 picks a free unreserved channel; when none is free the result is negative and the sound
    // is dropped.
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->Chunk()), 0);
    if (channel >= 0) {
        // The channel is known only after the play call, and it may still carry the volume of an
        // earlier sound.
        Mix_Volume(channel, ToMixVolume(volume * master_));
    }
}

int Audio::CreateVoice() {
    Voice v;
    // The id is both the index in voices_ and the mixer channel: the first voice gets 0, the next
    // 1.
    v.channel = int(voices_.size());
    voices_.push_back(v);
    if (opened_) {
        Mix_ReserveChannels(int(voices_.size()));
    }
    return v.channel;
}

void Audio::ApplyVolume(const Voice& v) const {
    if (opened_) {
        Mix_Volume(v.channel, ToMixVolume(v.volume * master_));
    }
}

void Audio::PlayVoice(int voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) {
    if (voice < 0 || voice >= int(voices_.size())) {
        return;
    }
    Voice& v = voices_[size_t(voice)];
    v.clip = clip;
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.playing = clip != nullptr;
    // A null clip silences the voice and adds nothing to the record, though the volume above is
    // kept.
    if (clip == nullptr) {
        StopVoice(voice);
        return;
    }
    if (played_.size() >= kRecordLimit) {
        played_.erase(played_.begin(), played_.begin() + kRecordLimit / 2);
    }
    played_.push_back({clip->Path(), v.volume, loop, voice});
    if (opened_ && clip->Chunk() != nullptr) {
        Mix_HaltChannel(v.channel);
        // Set before playback starts, so the clip does not begin at the channel's previous volume.
        ApplyVolume(v);
        Mix_PlayChannel(v.channel, static_cast<Mix_Chunk*>(clip->Chunk()), loop ? -1 : 0);
    }
}

void Audio::SetVoiceVolume(int voice, float volume) {
    if (voice < 0 || voice >= int(voices_.size())) {
        return;
    }
    voices_[size_t(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(voices_[size_t(voice)]);
}

void Audio::StopVoice(int voice) {
    if (voice < 0 || voice >= int(voices_.size())) {
        return;
    }
    voices_[size_t(voice)].playing = false;
    if (opened_) {
        Mix_HaltChannel(voices_[size_t(voice)].channel);
    }
}

// The playing flag is not cleared when a clip runs out, so an unlooped voice also asks the mixer;
// without a device it counts as playing until StopVoice or Close.
bool Audio::IsVoicePlaying(int voice) const {
    if (voice < 0 || voice >= int(voices_.size())) {
        return false;
    }
    const Voice& v = voices_[size_t(voice)];
    if (!v.playing) {
        return false;
    }
    // A one-shot voice on a real device ends when its channel does.
    return !opened_ || v.loop || Mix_Playing(v.channel) != 0;
}

float Audio::VoiceVolume(int voice) const {
    if (voice < 0 || voice >= int(voices_.size())) {
        return 0.0f;
    }
    return voices_[size_t(voice)].volume;
}

void Audio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (opened_) {
        // Channel -1 means all of them, the voices' included, so each voice's own scale is put
        // back after it: volume 0.5 under master 0.5 gives 32 of 128.
        Mix_Volume(-1, ToMixVolume(master_));
        for (const auto& v : voices_) {
            ApplyVolume(v);
        }
    }
}

void Audio::ResetForTests() {
    Audio& a = Instance();
    // Must come before clips_ is cleared: Close reaches the samples through that map, and clips
    // held elsewhere would otherwise keep theirs.
    a.Close();
    a.clips_.clear();
    a.badPaths_.clear();
    a.voices_.clear();
    a.played_.clear();
    a.saidSilent_ = false;
    a.master_ = 1;
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::Audio", &Audio::ResetForTests};
}  // namespace

}  // namespace engine
