#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource;

// Where sources send their sound: the audio layer installs one; without it
// sources only keep their record.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void SetVolume(AudioSource& source, float volume) = 0;
};

// A sound source on an object: one clip that plays (optionally looping) and
// one-shot clips over it. Every play is recorded so tests can read what played.
class AudioSource : public Component {
public:
    // Not owned; nullptr detaches.
    static void SetBackend(AudioBackend* backend);
    static AudioBackend* Backend();

    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    float Volume() const { return volume_; }
    // Kept within 0..1.
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool on);

    // Plays Clip from the start (nothing without a clip).
    void Play();
    void Stop();
    // A looping clip plays until stopped; a one-off counts as playing until Stop
    // or the next Play, since its length is the audio layer's knowledge.
    bool IsPlaying() const { return playing_; }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    // Clip names in the order they were played (Play and PlayOneShot).
    const std::vector<std::string>& Played() const { return played_; }

private:
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine
