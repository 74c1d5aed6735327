#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace core {
class BaseWindow;
}

namespace features {

// The reward windows' fly-in: nine icons (scale 1.6) from a point to the window's
// coin icon; an empty url flies coins. landed runs once the last icon is in. Answers
// false, and never calls landed, when nobody flies icons here: the caller pays at once.
bool FlyRewardIcons(const core::BaseWindow& window, glm::vec2 from, std::string_view url,
                    std::function<void()> landed);

}  // namespace features
