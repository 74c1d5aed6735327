#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Easing.h"

namespace engine::ui {

class GComponent;
class GObject;
class GTweener;

// One keyframe of a transition: at `time` seconds it either sets a property of its
// target at once, or tweens it from `from` to `to` over `duration`.
struct TransitionItem {
    enum class Type {
        XY,        // from/to: (x, y)
        Scale,     // (sx, sy)
        Alpha,     // (a)
        Rotation,  // (degrees)
        Size,      // (width, height)
        Visible,   // to.x != 0 shows; never tweened
        Page,      // controller `controller` of the target goes to page `page`; never tweened
    };

    float time = 0.0f;
    // A child of the owner by name (or "a.b" path); empty names the owner itself.
    std::string target;
    Type type = Type::XY;
    bool tween = false;
    float duration = 0.0f;
    EaseType ease = EaseType::QuadOut;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    std::string controller;
    // Page by name; when empty, pageIndex is used.
    std::string page;
    int pageIndex = 0;
};

// A named timeline of keyframes on a component and its children, run on unscaled
// UI time. Playing again while playing first completes the running play (its
// callback runs), then starts over.
class Transition {
public:
    using Callback = std::function<void()>;

    Transition(GComponent* owner, std::string name);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& Name() const { return name_; }
    GComponent* Owner() const { return owner_; }

    void AddItem(TransitionItem item);
    const std::vector<TransitionItem>& Items() const { return items_; }
    // The end of the last keyframe, in seconds.
    float TotalDuration() const;

    void Play(Callback onComplete = {});
    // times: how many plays in a row (-1 without end); delay before the first.
    void Play(int times, float delay, Callback onComplete = {});
    // setToComplete jumps every keyframe to its end; processCallback runs onComplete.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool Playing() const { return playing_; }

    // Sets every keyframe as it stands at `seconds` into the timeline, without playing.
    void Seek(float seconds);

private:
    void StartRound();
    void Evaluate(float elapsed);
    void Apply(TransitionItem& item, const glm::vec4& value);
    void ResolveTargets();
    void RoundDone();

    GComponent* owner_;
    std::string name_;
    std::vector<TransitionItem> items_;
    std::vector<std::weak_ptr<GObject>> targets_;
    std::vector<bool> done_;
    bool playing_ = false;
    int timesLeft_ = 0;
    Callback onComplete_;
    std::shared_ptr<GTweener> runner_;
};

}  // namespace engine::ui
