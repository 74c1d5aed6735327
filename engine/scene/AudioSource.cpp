/*
 * Keeps a source's state and play record, and passes sound requests to one backend shared by all
 * sources. State and record change even when no backend is set, and a backend set later is not
 * told about sources already playing.
 */
#include "engine/scene/AudioSource.h"

#include <algorithm>

namespace engine {
namespace {

AudioBackend* backend = nullptr;

}  // namespace

void AudioSource::SetBackend(AudioBackend* b) {
    backend = b;
}

AudioBackend* AudioSource::Backend() {
    return backend;
}

AudioSource::~AudioSource() {
    // Tells the backend to let go of this source before it is gone, since the backend was handed a
    // reference to it.
    if (playing_ && backend != nullptr) {
        backend->Stop(*this);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend != nullptr) {
        backend->SetVolume(*this, EffectiveVolume(1.0f));
    }
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    if (backend != nullptr) {
        backend->SetVolume(*this, EffectiveVolume(1.0f));
    }
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    playing_ = true;
    played_.push_back(clip_->name);
    if (backend != nullptr) {
        backend->Play(*this, *clip_, EffectiveVolume(1.0f), loop_);
    }
}

void AudioSource::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    if (backend != nullptr) {
        backend->Stop(*this);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    played_.push_back(clip->name);
    if (backend != nullptr) {
        // One-shots leave playing_ alone, so IsPlaying tells about the main clip.
        backend->PlayOneShot(*this, *clip, EffectiveVolume(std::clamp(volumeScale, 0.0f, 1.0f)));
    }
}

}  // namespace engine
