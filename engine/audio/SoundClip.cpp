/*
 * Owns one mixer chunk: SetChunk frees the one held before, and the destructor passes null to free
 * the last.
 */
#include "engine/audio/SoundClip.h"

#include <SDL_mixer.h>

namespace engine {

SoundClip::SoundClip(std::string resourcePath, float lengthSeconds)
    : path_(std::move(resourcePath)), seconds_(lengthSeconds) {}

SoundClip::~SoundClip() {
    SetChunk(nullptr);
}

void SoundClip::SetChunk(void* mixChunk) {
    if (chunk_ != nullptr) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
    }
    chunk_ = mixChunk;
}

}  // namespace engine
