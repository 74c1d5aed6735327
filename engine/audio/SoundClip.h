#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One decoded sound effect or music loop, loaded from a resource path. The
// mixer's sample data is held behind an opaque pointer so that callers never
// see SDL_mixer; a clip loaded while the game runs silently has no samples
// but still knows its path and length, so lookups behave the same.
class SoundClip {
public:
    SoundClip(std::string resourcePath, float seconds);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    const std::string& Path() const { return path_; }
    // Length in seconds as read from the file header (0 when unknown).
    float Seconds() const { return seconds_; }

    // The mixer's chunk (a Mix_Chunk*), or null when silent.
    void* Chunk() const { return chunk_; }
    void SetChunk(void* mixChunk);

private:
    std::string path_;
    float seconds_ = 0.0f;
    void* chunk_ = nullptr;
};

}  // namespace engine
