/*
 * Turns sound messages from the bus into calls on the engine's audio. Init restores the two
 * switches, registers the listeners and then asks for the music through the same bus. Clip names
 * pass through ClipOf, which finds the table row, loads the clip and caches it. One-shot clips
 * need no voice, while the music and the looping effect each own one, created on first use and
 * reused from then on. Each switch doubles as a volume factor, read when a sound starts.
 */
#include "features/audio/SoundMgr.h"

#include <algorithm>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/bus/PayloadAs.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/SoundTable.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/log/Log.h"

namespace features {

SoundMgr::SoundMgr() = default;
SoundMgr::~SoundMgr() = default;

void SoundMgr::Init() {
    // An unset switch defaults to 1, on. The music voice does not exist yet, so SetBgSoundStatus
    // only records its value here and PlayBg applies it later.
    SetSoundStatus(core::PlayerPrefsMgr::GetInt(kSoundKey, 1));
    SetBgSoundStatus(core::PlayerPrefsMgr::GetInt(kBgSoundKey, 1));

    Listen(core::MsgId::PlayClipSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgString>(msg)) {
            PlayClip(m->text);
        }
        return core::MsgRstInt::True();
    });
    Listen(core::MsgId::PlayBgSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgString>(msg)) {
            PlayBg(m->text);
        }
        return nullptr;
    });
    Listen(core::MsgId::PlayLoopSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgString>(msg)) {
            PlayLoop(m->text);
        }
        return nullptr;
    });
    Listen(core::MsgId::StopLoopSound, [this](core::IMsg&) -> core::IMsgResult* {
        // The voice id is kept after the stop, so the next PlayLoop reuses the voice instead of
        // creating another.
        if (loopVoice_ >= 0) {
            engine::Audio::Instance().StopVoice(loopVoice_);
        }
        return nullptr;
    });
    Listen(core::MsgId::SwitchSoundStatus, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgInt>(msg)) {
            SetSoundStatus(m->value);
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::SwitchBgSoundStatus, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgInt>(msg)) {
            SetBgSoundStatus(m->value);
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::GetSoundStatus,
           [this](core::IMsg&) -> core::IMsgResult* { return core::MsgRstInt::Get(soundStatus); });
    Listen(core::MsgId::GetBgSoundStatus,
           [this](core::IMsg&) -> core::IMsgResult* { return core::MsgRstInt::Get(bgSoundStatus); });

    // The music starts as soon as the managers run, at half volume or silent.
    core::MsgSender::SendString(core::MsgId::PlayBgSound, kMusicClip);
}

void SoundMgr::SetSoundStatus(int32_t status) {
    soundStatus = status;
    core::PlayerPrefsMgr::SetInt(kSoundKey, status);
}

void SoundMgr::SetBgSoundStatus(int32_t status) {
    bgSoundStatus = status;
    core::PlayerPrefsMgr::SetInt(kBgSoundKey, status);
    if (musicVoice_ >= 0) {
        // Half of the switch value: 1 gives volume 0.5 and 0 gives silence. The voice keeps its
        // clip, so switching back on needs no new PlayBg.
        engine::Audio::Instance().SetVoiceVolume(musicVoice_, static_cast<float>(status) * 0.5f);
    }
}

// Looks in the cache first, then in the sound table, then loads. A name without a row is looked up
// again on each call; only its log line is limited to one.
std::shared_ptr<engine::SoundClip> SoundMgr::ClipOf(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        return it->second;
    }
    std::optional<core::ResourceData> resource = core::SoundTable::Instance().Clip(name);
    if (!resource) {
        // One line per name: a clip asked for on every tap must not flood the log.
        if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
            missing_.emplace_back(name);
            engine::Log::Warning(core::SoundTable::Instance().WhyNoClip(name));
        }
        return nullptr;
    }
    std::shared_ptr<engine::SoundClip> clip = engine::Audio::Instance().Load(resource->path);
    // A failed load is not cached, so the next request for the name tries again.
    if (clip != nullptr) {
        clips_.emplace(std::string(name), clip);
    }
    return clip;
}

void SoundMgr::PlayClip(std::string_view name) {
    std::shared_ptr<engine::SoundClip> clip = ClipOf(name);
    if (clip == nullptr) {
        return;
    }
    // With the switch off the clip is still handed over, at volume 0.
    engine::Audio::Instance().PlayOneShot(clip, static_cast<float>(soundStatus));
}

void SoundMgr::PlayBg(std::string_view name) {
    engine::Audio& audio = engine::Audio::Instance();
    if (musicVoice_ < 0) {
        musicVoice_ = audio.CreateVoice();
    }
    // The true argument makes it loop. PlayBg on an existing voice replaces what that voice was
    // given before, so two pieces of music never share the air.
    audio.PlayVoice(musicVoice_, ClipOf(name), true, static_cast<float>(bgSoundStatus) * 0.5f);
}

void SoundMgr::PlayLoop(std::string_view name) {
    engine::Audio& audio = engine::Audio::Instance();
    if (loopVoice_ < 0) {
        loopVoice_ = audio.CreateVoice();
    }
    audio.PlayVoice(loopVoice_, ClipOf(name), true, static_cast<float>(soundStatus));
}

}  // namespace features
