#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {
class GObject;
}

namespace core {

// Small helpers shared by windows and the level layout.
class UiUtil {
public:
    // Puts object and every object under it on the engine render layer, children
    // first (depth first), then the object itself.
    static void SetLayerRecursive(engine::ui::GObject& object, int layer);

    // count distinct integers from from..to (both included) in random order. A
    // count above the pool's size is logged and gives the whole pool; a negative
    // count gives nothing. The list is shared with Shuffle and overwritten by the
    // next call of either: copy what you keep.
    static const std::vector<int32_t>& RandomPick(int32_t from, int32_t to, int32_t count);
    // A random order of 0..n-1, in the same shared list.
    static const std::vector<int32_t>& Shuffle(int32_t n);

    static void ResetForTests();
};

}  // namespace core
