#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A handle on a particle effect: the renderer draws the named effect while it
// plays. A non-looping effect stops by itself after its duration of game time.
class ParticleSystem : public Component {
public:
    const std::string& Effect() const { return effect_; }
    void SetEffect(std::string name) { effect_ = std::move(name); }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    // Counts unscaled time instead (effects over a paused game).
    bool UnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool on) { unscaled_ = on; }

    // From the start; playing again restarts.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds since Play.
    float Elapsed() const { return elapsed_; }
    int PlayCount() const { return playCount_; }

    void Update() override;

private:
    std::string effect_;
    float duration_ = 1.0f;
    bool loop_ = false;
    bool unscaled_ = false;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
