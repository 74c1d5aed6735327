#include "features/audio/SoundMgr.h"

#include "core/bus/MsgBus.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/SoundTable.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/log/Log.h"

namespace features {
namespace {

// The text of a MsgString payload; nullptr (logged) for any other payload.
const std::string* TextOf(core::IMsg& msg, std::string_view what) {
    if (auto* m = dynamic_cast<core::MsgString*>(&msg)) {
        return &m->text;
    }
    engine::Log::Warning(std::string("声音消息的参数类型错误: ").append(what));
    return nullptr;
}

const int32_t* IntOf(core::IMsg& msg, std::string_view what) {
    if (auto* m = dynamic_cast<core::MsgInt*>(&msg)) {
        return &m->value;
    }
    engine::Log::Warning(std::string("声音消息的参数类型错误: ").append(what));
    return nullptr;
}

}  // namespace

SoundMgr::SoundMgr() = default;
SoundMgr::~SoundMgr() = default;

void SoundMgr::Init() {
    SetSoundStatus(core::PlayerPrefsMgr::GetInt(kSoundKey, 1));
    SetBgSoundStatus(core::PlayerPrefsMgr::GetInt(kBgSoundKey, 1));

    Listen(core::MsgId::PlayClipSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (const std::string* name = TextOf(msg, "PlayClipSound")) {
            PlayClip(*name);
        }
        return core::MsgRstInt::True();
    });
    Listen(core::MsgId::PlayBgSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (const std::string* name = TextOf(msg, "PlayBgSound")) {
            PlayBg(*name);
        }
        return nullptr;
    });
    Listen(core::MsgId::PlayLoopSound, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (const std::string* name = TextOf(msg, "PlayLoopSound")) {
            PlayLoop(*name);
        }
        return nullptr;
    });
    Listen(core::MsgId::StopLoopSound, [this](core::IMsg&) -> core::IMsgResult* {
        if (loopVoice >= 0) {
            engine::Audio::Instance().StopVoice(loopVoice);
        }
        return nullptr;
    });
    Listen(core::MsgId::SwitchSoundStatus, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (const int32_t* value = IntOf(msg, "SwitchSoundStatus")) {
            SetSoundStatus(*value);
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::SwitchBgSoundStatus, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (const int32_t* value = IntOf(msg, "SwitchBgSoundStatus")) {
            SetBgSoundStatus(*value);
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
    if (musicVoice >= 0) {
        engine::Audio::Instance().SetVoiceVolume(musicVoice, static_cast<float>(status) * 0.5f);
    }
}

std::shared_ptr<engine::SoundClip> SoundMgr::ClipOf(std::string_view name) {
    auto it = clips.find(name);
    if (it != clips.end()) {
        return it->second;
    }
    std::optional<core::ResourceData> resource = core::SoundTable::Instance().Clip(name);
    if (!resource) {
        return nullptr;
    }
    std::shared_ptr<engine::SoundClip> clip = engine::Audio::Instance().Load(resource->path);
    if (clip != nullptr) {
        clips.emplace(std::string(name), clip);
    }
    return clip;
}

void SoundMgr::PlayClip(std::string_view name) {
    std::shared_ptr<engine::SoundClip> clip = ClipOf(name);
    if (clip == nullptr) {
        return;
    }
    engine::Audio::Instance().PlayOneShot(clip, static_cast<float>(soundStatus));
}

void SoundMgr::PlayBg(std::string_view name) {
    engine::Audio& audio = engine::Audio::Instance();
    if (musicVoice < 0) {
        musicVoice = audio.CreateVoice();
    }
    audio.PlayVoice(musicVoice, ClipOf(name), true, static_cast<float>(bgSoundStatus) * 0.5f);
}

void SoundMgr::PlayLoop(std::string_view name) {
    engine::Audio& audio = engine::Audio::Instance();
    if (loopVoice < 0) {
        loopVoice = audio.CreateVoice();
    }
    audio.PlayVoice(loopVoice, ClipOf(name), true, static_cast<float>(soundStatus));
}

}  // namespace features
