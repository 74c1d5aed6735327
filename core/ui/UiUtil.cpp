/*
 * Applies a render layer to a whole UI subtree and draws random integers without repeats. Picks
 * and shuffles share two static vectors, so a returned reference shows the newest draw and the
 * next call of either overwrites it; copy the result to keep it.
 */
#include "core/ui/UiUtil.h"

#include <string>

#include "core/data/Random.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GObject.h"

namespace core {
namespace {

std::vector<int32_t>& Result() {
    static std::vector<int32_t> result;
    return result;
}

std::vector<int32_t>& Pool() {
    static std::vector<int32_t> pool;
    return pool;
}

}  // namespace

void UiUtil::SetLayerRecursive(engine::ui::GObject& object, int layer) {
    if (auto* component = dynamic_cast<engine::ui::GComponent*>(&object)) {
        // By index: the children are not expected to change here, but a layer
        // change must never invalidate the walk.
        for (int i = 0; i < component->NumChildren(); ++i) {
            if (auto child = component->GetChildAt(i)) {
                SetLayerRecursive(*child, layer);
            }
        }
    }
    object.SetRenderLayer(layer);
}

const std::vector<int32_t>& UiUtil::RandomPick(int32_t from, int32_t to, int32_t count) {
    std::vector<int32_t>& result = Result();
    std::vector<int32_t>& pool = Pool();
    result.clear();
    pool.clear();
    // The 64-bit counter lets the loop end even when to is the highest int32_t. With from above to
    // the pool stays empty.
    for (int64_t v = from; v <= to; ++v) {
        pool.push_back(static_cast<int32_t>(v));
    }
    // Asking for 5 out of 1..3 logs the error and gives all three values; a negative count gives
    // none.
    if (count > static_cast<int64_t>(pool.size())) {
        engine::Log::Error("RandomPick数量超出范围: count=" + std::to_string(count) +
                           " from=" + std::to_string(from) + " to=" + std::to_string(to));
        count = static_cast<int32_t>(pool.size());
    }
    for (int32_t i = 0; i < count; ++i) {
        // Take a uniform member out of the pool; the last one fills its place.
        const auto at = static_cast<size_t>(Random::Below(static_cast<int32_t>(pool.size())));
        result.push_back(pool[at]);
        // Taking index 1 from {1, 2, 3, 4} yields 2 and leaves {1, 4, 3}, with no shifting of the
        // rest.
        pool[at] = pool.back();
        pool.pop_back();
    }
    return result;
}

const std::vector<int32_t>& UiUtil::Shuffle(int32_t n) {
    if (n <= 0) {
        Result().clear();
        return Result();
    }
    // Drawing all n values of 0..n-1 gives each exactly once, in random order.
    return RandomPick(0, n - 1, n);
}

void UiUtil::ResetForTests() {
    Result().clear();
    Pool().clear();
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::UiUtil",
                                                 &UiUtil::ResetForTests};
}  // namespace

}  // namespace core
