#pragma once

namespace game {

class Voxa3DUI;

// The base of a tile's small motions: each belongs to one tile and is idle (done)
// until its start call, and runs again from the tile's current placement when
// started anew.
class TileMotion {
public:
    explicit TileMotion(Voxa3DUI& tile) : tile_(tile) {}
    virtual ~TileMotion() = default;
    TileMotion(const TileMotion&) = delete;
    TileMotion& operator=(const TileMotion&) = delete;

    bool IsDone() const { return done_; }
    // Back to idle where the tile stands now.
    void Stop() { done_ = true; }
    // One step of deltaMs milliseconds; nothing while done.
    virtual void Tick(float deltaMs) = 0;

protected:
    Voxa3DUI& tile_;
    bool done_ = true;
};

}  // namespace game
