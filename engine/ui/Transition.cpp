/*
 * Plays a time-ordered list of keyframes against one linear tween whose value is the elapsed time.
 * Play resolves the targets and leads, at once or after a delay, to StartRound; tween updates go
 * to Evaluate, which hands due values to Apply, and RoundDone starts another round or reports
 * completion. items_, targets_ and done_ are matched by index, so keyframes belong in the list
 * before Play or Seek sets up the other two.
 */
#include "engine/ui/Transition.h"

#include <algorithm>

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTween.h"

namespace engine::ui {

Transition::Transition(GComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// The runner's callbacks capture this, so the tween has to end before the transition goes away.
Transition::~Transition() {
    if (runner_ != nullptr) {
        runner_->Kill(false);
    }
}

void Transition::AddItem(TransitionItem item) {
    // Keyframes stay ordered by time; equal times keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.time,
                               [](float t, const TransitionItem& i) { return t < i.time; });
    items_.insert(at, std::move(item));
}

float Transition::TotalDuration() const {
    float total = 0.0f;
    for (const auto& item : items_) {
        // A tweened item ends at time + duration, an instant one at its time: a tween at 0.5
        // lasting 0.25 and an instant item at 1.0 give 1.0.
        total = std::max(total, item.time + (item.tween ? item.duration : 0.0f));
    }
    return total;
}

void Transition::Play(Callback onComplete) {
    Play(1, 0.0f, std::move(onComplete));
}

void Transition::Play(int times, float delay, Callback onComplete) {
    if (playing_) {
        Stop(true, true);
    }
    // With no usable owner the play is dropped and onComplete never runs.
    if (owner_ == nullptr || owner_->IsDisposed()) {
        return;
    }
    playing_ = true;
    // Zero counts as one play. A negative count is never decremented in RoundDone, so it never
    // reaches zero and repeats until stopped.
    timesLeft_ = times == 0 ? 1 : times;
    onComplete_ = std::move(onComplete);
    ResolveTargets();
    // Sized before the delay as well, so that a Stop during the wait passes its size check and can
    // still jump the keyframes to their end.
    done_.assign(items_.size(), false);
    if (delay > 0.0f) {
        runner_ = GTween::DelayedCall(delay);
        runner_->SetTarget(this, owner_->weak_from_this()).OnComplete([this] { StartRound(); });
        return;
    }
    StartRound();
}

void Transition::StartRound() {
    done_.assign(items_.size(), false);
    float total = TotalDuration();
    // Keyframes at time 0 show at once, before the first frame is drawn.
    Evaluate(0.0f);
    // Applying the first keyframes may lead back into Stop; going on would start a tween for a
    // play that has ended.
    if (!playing_) {
        return;
    }
    if (total <= 0.0f) {
        // Rounds of instant keyframes would all run inside this very call (for ever,
        // when the plays are endless): one round of them is all there is.
        timesLeft_ = 1;
        runner_.reset();
        RoundDone();
        return;
    }
    // Running from 0 to total in total seconds without easing makes the value the elapsed time
    // itself; the easing of each item is applied in Evaluate.
    runner_ = GTween::To(0.0f, total, total);
    runner_->SetEase(EaseType::Linear)
        .SetTarget(this, owner_->weak_from_this())
        .OnUpdate([this](GTweener& t) { Evaluate(t.Value()); })
        .OnComplete([this] { RoundDone(); });
}

void Transition::RoundDone() {
    runner_.reset();
    if (timesLeft_ > 0) {
        --timesLeft_;
    }
    if (timesLeft_ != 0 && owner_ != nullptr && !owner_->IsDisposed()) {
        StartRound();
        return;
    }
    playing_ = false;
    // The callback is moved out and playing_ cleared first, so it may call Play again without its
    // new state being overwritten here.
    Callback cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) {
        cb();
    }
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) {
        return;
    }
    if (runner_ != nullptr) {
        auto runner = std::move(runner_);
        runner->Kill(false);
    }
    if (setToComplete && done_.size() == items_.size()) {
        // Any time past the end makes the remaining items due and clamps their tweens to 1. Items
        // already done are skipped, and an endless play ends as its current round would.
        Evaluate(TotalDuration() + 1.0f);
    }
    playing_ = false;
    Callback cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && cb) {
        cb();
    }
}

void Transition::Seek(float seconds) {
    ResolveTargets();
    // Cleared flags let a seek go backwards too. Items later than seconds are not applied, so what
    // they would change keeps its present value.
    done_.assign(items_.size(), false);
    Evaluate(seconds);
}

void Transition::ResolveTargets() {
    targets_.clear();
    for (const auto& item : items_) {
        std::shared_ptr<GObject> target;
        if (owner_ != nullptr) {
            target =
                item.target.empty() ? owner_->weak_from_this().lock() : owner_->GetChildByPath(item.target);
        }
        // A target that isn't found still takes a slot, which keeps the indexes aligned with
        // items_; Apply skips it.
        targets_.push_back(target);
    }
}

void Transition::Evaluate(float elapsed) {
    for (size_t i = 0; i < items_.size() && i < done_.size(); ++i) {
        if (done_[i] || elapsed < items_[i].time) {
            continue;
        }
        TransitionItem& item = items_[i];
        if (!item.tween || item.duration <= 0.0f) {
            done_[i] = true;
            Apply(item, item.to);
            continue;
        }
        // With time 0.5 and duration 2, elapsed 1.5 gives p = 0.5. The clamp makes a late frame
        // land exactly on the end, which is written once before done_ silences the item.
        float p = std::min((elapsed - item.time) / item.duration, 1.0f);
        if (p >= 1.0f) {
            done_[i] = true;
        }
        float e = Easing::Evaluate(item.ease, p);
        Apply(item, item.from + (item.to - item.from) * e);
    }
}

void Transition::Apply(TransitionItem& item, const glm::vec4& value) {
    // The index comes from the item's address, so item must be an element of items_ and not a
    // copy.
    size_t index = static_cast<size_t>(&item - items_.data());
    if (index >= targets_.size()) {
        return;
    }
    auto target = targets_[index].lock();
    if (target == nullptr || target->IsDisposed()) {
        return;
    }
    switch (item.type) {
        case TransitionItem::Type::XY:
            target->SetPosition(value.x, value.y);
            break;
        case TransitionItem::Type::Scale:
            target->SetScale(value.x, value.y);
            break;
        case TransitionItem::Type::Alpha:
            target->SetAlpha(value.x);
            break;
        case TransitionItem::Type::Rotation:
            target->SetRotation(value.x);
            break;
        case TransitionItem::Type::Size:
            target->SetSize(value.x, value.y);
            break;
        case TransitionItem::Type::Visible:
            target->SetVisible(value.x != 0.0f);
            break;
        case TransitionItem::Type::Page: {
            auto* com = dynamic_cast<GComponent*>(target.get());
            Controller* c = com != nullptr ? com->GetController(item.controller) : nullptr;
            if (c != nullptr) {
                if (!item.page.empty()) {
                    c->SetSelectedPage(item.page);
                } else {
                    c->SetSelectedIndex(item.pageIndex);
                }
            }
            break;
        }
    }
}

}  // namespace engine::ui
