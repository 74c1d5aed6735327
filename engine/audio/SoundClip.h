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

    const std::string& Path() const { return path; }
    // Length in seconds as read from the file header (0 when unknown).
    float Seconds() const { return seconds; }

    // The mixer's chunk (a Mix_Chunk*), or null when silent.
    void* Chunk() const { return chunk; }
    void SetChunk(void* mixChunk);

private:
    std::string path;
    float seconds = 0.0f;
    void* chunk = nullptr;
};

}  // namespace engine
