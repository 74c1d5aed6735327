#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "features/phb/BoardView.h"

namespace features {

// One leaderboard: its views for the daily, weekly and all-time scores at indices 0, 1 and 2.
struct Board {
    std::string id;
    std::array<std::unique_ptr<BoardView>, 3> views;
};

// The leaderboards the game shows, by id, in the order given.
class BoardRegistry {
public:
    explicit BoardRegistry(const std::vector<std::string>& ids);

    // nullptr for an id not given at the start.
    Board* Find(const std::string& id);
    // The view at index of a board; nullptr for an unknown board or an index outside 0 to 2.
    BoardView* View(const std::string& id, int32_t index);
    // Every view counts down by deltaMs.
    void Tick(float deltaMs);

private:
    std::vector<Board> boards_;
};

}  // namespace features
