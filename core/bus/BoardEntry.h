#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct Texture;
}

namespace core {

// One row of a leaderboard page.
struct BoardEntry {
    std::string userId;
    std::string userName;
    std::shared_ptr<engine::Texture> image;
    int32_t rank = 0;
    int64_t score = 0;
};

}  // namespace core
