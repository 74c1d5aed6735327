#pragma once

#include <array>

namespace engine::ui {
class Transition;
}

namespace core {

// A window's entry and exit animations: two slots each ("up_in", "left_in" and
// "down_out", "right_out"), any of them missing, and the slot the last entry chose
// (the exit plays the same slot). The transitions belong to the window's component.
struct TransitionSet {
    std::array<engine::ui::Transition*, 2> in{};
    std::array<engine::ui::Transition*, 2> out{};
    int chosen = 0;

    int InCount() const { return (in[0] != nullptr ? 1 : 0) + (in[1] != nullptr ? 1 : 0); }
};

}  // namespace core
