#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Easing.h"

namespace engine::ui {

class GObject;

// One running tween: a value (up to four components) from a start to an end over a
// duration, after an optional delay, on unscaled UI time. Built by GTween::To and
// configured by chaining; it starts at the next GRoot::Update.
class GTweener {
public:
    using UpdateCallback = std::function<void(GTweener&)>;
    using CompleteCallback = std::function<void()>;

    GTweener(glm::vec4 start, glm::vec4 end, float duration);

    GTweener& SetDelay(float seconds);
    GTweener& SetDuration(float seconds);
    GTweener& SetEase(EaseType ease);
    // repeat: how many more plays after the first; -1 repeats without end. yoyo plays
    // every second round backwards.
    GTweener& SetRepeat(int repeat, bool yoyo = false);
    // The kill key is the object, and the tween dies silently with it (disposed or freed).
    GTweener& SetTarget(const std::shared_ptr<GObject>& target);
    // Any kill key; the guard, when given, ends the tween silently once it is gone.
    GTweener& SetTarget(const void* key, std::weak_ptr<GObject> guard = {});
    GTweener& OnUpdate(UpdateCallback cb);
    GTweener& OnComplete(CompleteCallback cb);

    float Value() const { return value_.x; }
    glm::vec2 Value2() const { return {value_.x, value_.y}; }
    glm::vec4 ValueVec() const { return value_; }
    glm::vec4 StartValue() const { return start_; }
    glm::vec4 EndValue() const { return end_; }
    float Delay() const { return delay_; }
    float Duration() const { return duration_; }
    // Seconds run so far, the delay included.
    float Elapsed() const { return elapsed_; }
    const void* Target() const { return key_; }

    bool Completed() const { return completed_; }
    bool Killed() const { return killed_; }
    // Still waiting or running.
    bool Alive() const { return !completed_ && !killed_; }

    // Ends the tween. With complete, it jumps to its end value and runs its
    // update and complete callbacks first.
    void Kill(bool complete = false);

    // Advances by dt seconds; false once the tween is over. Called by GTween.
    bool Step(float dt);

private:
    bool GuardLost() const;
    void Apply(float ratio);
    void Finish();

    glm::vec4 start_;
    glm::vec4 end_;
    glm::vec4 value_;
    float duration_;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    EaseType ease_ = EaseType::QuadOut;
    int repeat_ = 0;
    bool yoyo_ = false;
    const void* key_ = nullptr;
    std::weak_ptr<GObject> guard_;
    bool hasGuard_ = false;
    bool completed_ = false;
    bool killed_ = false;
    UpdateCallback onUpdate_;
    CompleteCallback onComplete_;
};

}  // namespace engine::ui
