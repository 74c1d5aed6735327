#pragma once

#include <cstdint>
#include <string>

namespace features {

// Follows the scores just above the player during a level. This one follows nothing
// and answers 0; LiveRivalTracker is the one the game uses.
class RivalTracker {
public:
    virtual ~RivalTracker() = default;

    virtual void Begin(const std::string& /*leaderboardId*/) {}
    virtual void Compare(int64_t /*score*/) {}
    virtual void LoadMore() {}
    virtual int64_t ProjectedRank() const { return 0; }
    virtual int64_t MyRank() const { return 0; }
    virtual int64_t PreScore() const { return 0; }
};

}  // namespace features
