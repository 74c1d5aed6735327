#include "engine/audio/SoundClip.h"

#include <SDL_mixer.h>

namespace engine {

SoundClip::SoundClip(std::string resourcePath, float lengthSeconds)
    : path(std::move(resourcePath)), seconds(lengthSeconds) {}

SoundClip::~SoundClip() {
    SetChunk(nullptr);
}

void SoundClip::SetChunk(void* mixChunk) {
    if (chunk != nullptr) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    }
    chunk = mixChunk;
}

}  // namespace engine
