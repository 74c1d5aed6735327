/*
 * Routes each scene source's playback to a mixer voice, which is created on the first Play and
 * remembered by the source's address. Stop and SetVolume look the voice up without creating one,
 * so they do nothing for a source that never played.
 */
#include "engine/audio/MixerBackend.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/Audio.h"

namespace engine {

int MixerBackend::VoiceOf(AudioSource& source) {
    if (auto it = voices_.find(&source); it != voices_.end()) {
        return it->second;
    }
    int v = Audio::Instance().CreateVoice();
    voices_.emplace(&source, v);
    return v;
}

void MixerBackend::Play(AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    Audio::Instance().PlayVoice(VoiceOf(source), Audio::Instance().Load(clip.name), loop, volume);
}

// The source is ignored: a one-shot adds nothing to voices_, so Stop and SetVolume cannot address
// it.
void MixerBackend::PlayOneShot(AudioSource&, const AudioClip& clip, float volume) {
    Audio::Instance().PlayOneShot(Audio::Instance().Load(clip.name), volume);
}

void MixerBackend::Stop(AudioSource& source) {
    if (auto it = voices_.find(&source); it != voices_.end()) {
        Audio::Instance().StopVoice(it->second);
    }
}

void MixerBackend::SetVolume(AudioSource& source, float volume) {
    if (auto it = voices_.find(&source); it != voices_.end()) {
        Audio::Instance().SetVoiceVolume(it->second, volume);
    }
}

}  // namespace engine
