/*
 * Keeps one list of shared tweeners for the whole process and drives it. To and DelayedCall append
 * to the list, Update steps its entries and then drops the finished ones, and the lookups compare
 * a caller's kill key with each entry's target. A tween that ends between two updates stays in the
 * list until the next Update erases it, which is why the lookups, Kill and the count test Alive
 * first.
 */
#include "engine/ui/GTween.h"

#include <vector>

#include "engine/app/ResetRegistry.h"

namespace engine::ui {
namespace {

std::vector<std::shared_ptr<GTweener>>& Active() {
    static std::vector<std::shared_ptr<GTweener>> active;
    return active;
}

std::shared_ptr<GTweener> Start(glm::vec4 start, glm::vec4 end, float duration) {
    auto tweener = std::make_shared<GTweener>(start, end, duration);
    Active().push_back(tweener);
    return tweener;
}

}  // namespace

std::shared_ptr<GTweener> GTween::To(float start, float end, float duration) {
    return Start(glm::vec4(start, 0.0f, 0.0f, 0.0f), glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

std::shared_ptr<GTweener> GTween::To(glm::vec2 start, glm::vec2 end, float duration) {
    return Start(glm::vec4(start, 0.0f, 0.0f), glm::vec4(end, 0.0f, 0.0f), duration);
}

std::shared_ptr<GTweener> GTween::DelayedCall(float delay) {
    // With a zero duration there is no running phase: Step waits out the delay and then goes
    // straight to Finish, which runs OnComplete.
    auto tweener = Start(glm::vec4(0.0f), glm::vec4(0.0f), 0.0f);
    tweener->SetDelay(delay);
    return tweener;
}

bool GTween::IsTweening(const void* target) {
    return GetTween(target) != nullptr;
}

std::shared_ptr<GTweener> GTween::GetTween(const void* target) {
    if (target == nullptr) {
        return nullptr;
    }
    for (const auto& t : Active()) {
        if (t->Alive() && t->Target() == target) {
            return t;
        }
    }
    return nullptr;
}

void GTween::Kill(const void* target, bool complete) {
    if (target == nullptr) {
        return;
    }
    auto& active = Active();
    // By index: a completion callback may start new tweens.
    for (size_t i = 0; i < active.size(); ++i) {
        // The copy holds the tween while its callbacks run; a reference would dangle once a
        // callback starts a tween and the vector grows.
        auto t = active[i];
        if (t->Alive() && t->Target() == target) {
            t->Kill(complete);
        }
    }
}

void GTween::Update(float dt) {
    auto& active = Active();
    // Only the tweens that existed when the step began run this step; callbacks may
    // add or kill tweens.
    size_t count = active.size();
    // The size is tested again on each pass because a callback may shrink the list, as
    // ResetForTests does.
    for (size_t i = 0; i < count && i < active.size(); ++i) {
        auto t = active[i];
        t->Step(dt);
    }
    std::erase_if(active, [](const std::shared_ptr<GTweener>& t) { return !t->Alive(); });
}

size_t GTween::ActiveCount() {
    size_t n = 0;
    for (const auto& t : Active()) {
        if (t->Alive()) {
            ++n;
        }
    }
    return n;
}

void GTween::ResetForTests() {
    Active().clear();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kUiTweensAndTimers,
                                         "engine::ui::GTween", &GTween::ResetForTests};
}  // namespace

}  // namespace engine::ui
