/*
 * Holds the state of one tween and moves it forward by time steps. The setters fill in the plan,
 * Step turns elapsed time into a round and a ratio, Apply maps the ratio through the ease to the
 * current value, and Finish runs the last callbacks. A tween ends once, completed or killed, and a
 * later Step or Kill returns at once.
 */
#include "engine/ui/GTweener.h"

#include <cmath>

#include "engine/ui/GObject.h"

namespace engine::ui {

GTweener::GTweener(glm::vec4 start, glm::vec4 end, float duration)
    : start_(start), end_(end), value_(start), duration_(duration > 0.0f ? duration : 0.0f) {}

GTweener& GTweener::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

GTweener& GTweener::SetDuration(float seconds) {
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

GTweener& GTweener::SetEase(EaseType ease) {
    ease_ = ease;
    return *this;
}

GTweener& GTweener::SetRepeat(int repeat, bool yoyo) {
    repeat_ = repeat < -1 ? -1 : repeat;
    yoyo_ = yoyo;
    return *this;
}

GTweener& GTweener::SetTarget(const std::shared_ptr<GObject>& target) {
    return SetTarget(target.get(), target);
}

GTweener& GTweener::SetTarget(const void* key, std::weak_ptr<GObject> guard) {
    key_ = key;
    // An empty weak_ptr and an expired one look alike; remember whether one was given.
    hasGuard_ = guard.owner_before(std::weak_ptr<GObject>{}) || std::weak_ptr<GObject>{}.owner_before(guard);
    guard_ = std::move(guard);
    return *this;
}

GTweener& GTweener::OnUpdate(UpdateCallback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}

GTweener& GTweener::OnComplete(CompleteCallback cb) {
    onComplete_ = std::move(cb);
    return *this;
}

bool GTweener::GuardLost() const {
    if (!hasGuard_) {
        return false;
    }
    auto target = guard_.lock();
    return target == nullptr || target->IsDisposed();
}

void GTweener::Apply(float ratio) {
    float eased = Easing::Evaluate(ease_, ratio);
    value_ = start_ + (end_ - start_) * eased;
}

void GTweener::Finish() {
    // Keep the callbacks alive while they run: one may drop the last handle to us.
    auto onUpdate = onUpdate_;
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    // Marked before the callbacks run, so a Kill or Step from inside one finds the tween over and
    // does nothing.
    completed_ = true;
    if (onUpdate) {
        onUpdate(*this);
    }
    if (onComplete) {
        onComplete();
    }
    onUpdate_ = nullptr;
}

void GTweener::Kill(bool complete) {
    if (!Alive()) {
        return;
    }
    if (complete && !GuardLost()) {
        // The last round runs backwards when the total, repeat_ + 1, is even: repeat 1 with yoyo
        // ends back at the start value. An endless tween jumps to its end value.
        bool backwards = yoyo_ && repeat_ > 0 && repeat_ % 2 == 1;
        value_ = backwards ? start_ : end_;
        Finish();
        return;
    }
    killed_ = true;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

bool GTweener::Step(float dt) {
    if (!Alive()) {
        return false;
    }
    if (GuardLost()) {
        Kill(false);
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) {
        return true;
    }
    float t = elapsed_ - delay_;
    int rounds = repeat_ < 0 ? -1 : repeat_ + 1;
    if (duration_ > 0.0f && (rounds < 0 || t < duration_ * static_cast<float>(rounds))) {
        // With delay 0.5, duration 2, repeat 1 and yoyo, an elapsed 3.0 gives t 2.5 of 4 seconds,
        // round 1 and ratio 0.25; round 1 is odd, so the ratio turns into 0.75.
        float round = std::floor(t / duration_);
        float ratio = (t - round * duration_) / duration_;
        if (yoyo_ && static_cast<long long>(round) % 2 == 1) {
            ratio = 1.0f - ratio;
        }
        Apply(ratio);
        if (onUpdate_) {
            // A copy, because the callback may kill this tween, and Kill clears onUpdate_ while it
            // would still be executing.
            auto onUpdate = onUpdate_;
            onUpdate(*this);
        }
        return Alive();
    }
    if (rounds < 0) {
        // A zero-length tween that repeats for ever would never end: it ends now.
        rounds = 1;
    }
    bool backwards = yoyo_ && rounds % 2 == 0;
    value_ = backwards ? start_ : end_;
    Finish();
    return false;
}

}  // namespace engine::ui
