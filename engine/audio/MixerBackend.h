#pragma once

#include <map>

#include "engine/scene/AudioSource.h"

namespace engine {

// Plays the scene's audio sources through the mixer (Audio): each source gets
// its own looping voice, one-shots go to free channels. Install it with
// AudioSource::SetBackend(&backend) while it lives.
class MixerBackend : public AudioBackend {
public:
    void Play(AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource& source, float volume) override;

private:
    int VoiceOf(AudioSource& source);
    std::map<const AudioSource*, int> voices_;
};

}  // namespace engine
