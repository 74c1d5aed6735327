/*
 * Runs an effect's clock: Play restarts it from zero, Update advances it and ends a non-looping
 * effect at duration_, and Stop leaves elapsed_ as it stands.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!loop_ && elapsed_ >= duration_) {
        playing_ = false;
    }
}

}  // namespace engine
