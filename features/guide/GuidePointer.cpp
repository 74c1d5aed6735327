/*
 * Shows a pointer that glides to a spot, plays a tap animation with a ripple and runs a callback,
 * as often as asked. OnTouch is the core: each round starts the next with a smaller count, and
 * OnTouchMove builds a drag by passing the movement as the callback of a single tap. The steps run
 * later, from tween, animation and timer completions, over static state shared by all callers.
 * Each OnTouch round therefore remembers the generation it started in, and HideGuide ends it by
 * raising that number.
 */
#include "features/guide/GuidePointer.h"

#include "core/app/AppParam.h"
#include "core/ui/UiUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"
#include "engine/ui/GTweener.h"
#include "engine/ui/Timers.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"

namespace features {

std::shared_ptr<engine::ui::GComponent> GuidePointer::pointer_;
std::shared_ptr<engine::ui::GComponent> GuidePointer::ripple_;
uint32_t GuidePointer::generation = 0;
bool GuidePointer::hidden = false;

namespace {

constexpr float kApproachSeconds = 0.3f;
constexpr float kAfterPlay3Seconds = 0.2f;
const glm::vec2 kParked{-5000.0f, -5000.0f};

std::shared_ptr<engine::ui::GComponent> CreateUtilsComponent(std::string_view name) {
    // Repeated calls are cheap, since a loaded package is simply answered again; CreateObject
    // needs it to be loaded.
    engine::ui::UIPackage::AddPackage("UI/UtilsPkg");
    // The result is null both when the package lacks the component and when the object is no
    // GComponent.
    auto obj = std::dynamic_pointer_cast<engine::ui::GComponent>(
        engine::ui::UIPackage::CreateObject("UtilsPkg", name));
    if (obj == nullptr) {
        engine::Log::Warning(std::string("引导组件缺失: UtilsPkg/").append(name));
        return nullptr;
    }
    // The guide lies over the controls it points at, so it must not take their touches.
    obj->SetTouchable(false);
    core::UiUtil::SetLayerRecursive(*obj, core::AppParam::UITopLayer);
    return obj;
}

// The guide's objects hang under whichever UI root is current.
void KeepOnRoot(const std::shared_ptr<engine::ui::GComponent>& obj) {
    if (obj != nullptr && obj->Parent() != &engine::ui::GRoot::Inst()) {
        engine::ui::GRoot::Inst().AddChild(obj);
    }
}

}  // namespace

bool GuidePointer::EnsureObjects() {
    // A disposed object never comes back (the UI root was replaced): make a new one.
    if (ripple_ != nullptr && ripple_->IsDisposed()) {
        ripple_.reset();
    }
    if (pointer_ != nullptr && pointer_->IsDisposed()) {
        pointer_.reset();
    }
    if (ripple_ == nullptr) {
        ripple_ = CreateUtilsComponent("fasan");
        if (ripple_ != nullptr) {
            // Out of sight until ShowRipple moves it to a tapped point.
            ripple_->SetPosition(-1000.0f, -1000.0f);
        }
    }
    if (pointer_ == nullptr) {
        pointer_ = CreateUtilsComponent("Guide");
    }
    KeepOnRoot(ripple_);
    KeepOnRoot(pointer_);
    // Only the pointer is essential. Without the ripple the demonstration still runs, and
    // ShowRipple tries to create it again.
    return pointer_ != nullptr;
}

void GuidePointer::OnTouch(glm::vec2 start, Callback callback, int32_t playCount, int32_t dianjiType) {
    if (playCount <= 0) {
        return;
    }
    // A new demonstration lifts an earlier HideGuide. This comes after the count check, so the
    // closing call with count 0 leaves the flag alone.
    hidden = false;
    if (!EnsureObjects()) {
        return;
    }
    engine::ui::GRoot& root = engine::ui::GRoot::Inst();
    if (ripple_ != nullptr) {
        root.BringToFront(*ripple_);
    }
    // Raised after the ripple, so the pointer starts the round above it.
    root.BringToFront(*pointer_);
    // Just created, or parked by a hide: start at the point instead of gliding in from off screen.
    if (pointer_->X() < 1.0f) {
        pointer_->SetPosition(start);
    }

    // Copied into the callbacks below, which compare it with the current generation before they go
    // on.
    const uint32_t g = generation;
    // 1 and 2 pick their own animation, any other value picks "play3". Later rounds pass 1, so
    // OnTouch with count 3 and type 2 plays "play2" once and then "play1" twice.
    const char* first = dianjiType == 1 ? "play1" : dianjiType == 2 ? "play2" : "play3";
    pointer_->TweenMove(start, kApproachSeconds)->OnComplete([start, callback, playCount, g, first] {
        if (generation != g || pointer_ == nullptr) {
            return;
        }
        engine::ui::Transition* tap = pointer_->GetTransition(first);
        const bool isPlay3 = first[4] == '3';
        // Everything needed is captured by value, because OnTouch has long returned when this
        // runs. After "play1" or "play2" the callback follows at once; after "play3" it waits 0.2
        // seconds behind the ripple.
        auto done = [start, callback, playCount, g, isPlay3] {
            if (!isPlay3) {
                AfterTap(start, callback, playCount, g);
                return;
            }
            if (generation == g) {
                ShowRipple(start);
            }
            // The wait dies with the pointer (a new UI root makes a new one), so it may run on its own.
            engine::ui::Timers::CallLater(
                kAfterPlay3Seconds,
                [start, callback, playCount, g] {
                    // Checked again because HideGuide may have been called during the wait.
                    if (generation != g) {
                        return;
                    }
                    if (callback) {
                        callback();
                    }
                    OnTouch(start, callback, playCount - 1, 1);
                },
                pointer_)
                .Release();
        };
        if (tap == nullptr) {
            // A package without this animation still runs the demonstration's steps.
            done();
            return;
        }
        tap->Play(std::move(done));
    });
}

void GuidePointer::AfterTap(glm::vec2 start, const Callback& callback, int32_t playCount, uint32_t g) {
    if (generation != g) {
        return;
    }
    ShowRipple(start);
    if (callback) {
        callback();
    }
    // Counts down: with playCount 1 this call gets 0 and returns at once, which ends the
    // demonstration.
    OnTouch(start, callback, playCount - 1, 1);
}

void GuidePointer::OnTouchMove(glm::vec2 start, glm::vec2 end, float duration, int32_t count, bool force,
                               int32_t dianjiType) {
    // The first call may use force to start although the guide is hidden. Repeats pass false, so a
    // hide stops them here.
    if (count <= 0 || (hidden && !force)) {
        return;
    }
    auto step = [start, end, duration, count, dianjiType] {
        if (pointer_ == nullptr) {
            return;
        }
        pointer_->TweenMove(end, duration)->OnComplete([start, end, duration, count, dianjiType] {
            // With count 2 the pointer taps at start, moves to end, glides back to start for one
            // more round, and then count 0 ends it.
            OnTouchMove(start, end, duration, count - 1, false, dianjiType);
        });
    };
    // A play count of 1 makes the tap's own follow-up return at once, leaving the pointer to the
    // movement that step has just begun.
    OnTouch(start, std::move(step), 1, dianjiType);
}

void GuidePointer::HideGuide() {
    hidden = true;
    // Raised before anything is stopped, so a completion that still arrives finds its generation
    // outdated.
    ++generation;
    if (pointer_ == nullptr || pointer_->IsDisposed()) {
        return;
    }
    engine::ui::GTween::Kill(static_cast<engine::ui::GObject*>(pointer_.get()));
    // The pointer is kept for reuse. Its x of -5000 is below the 1 that OnTouch tests, so the next
    // demonstration starts at its point.
    pointer_->SetPosition(kParked);
    // "play2" is left to finish: its completion sees the new generation and stops.
    for (const char* name : {"play1", "play3"}) {
        if (engine::ui::Transition* t = pointer_->GetTransition(name)) {
            t->Stop();
        }
    }
}

void GuidePointer::ShowRipple(glm::vec2 point) {
    // Checked here as well as in EnsureObjects, since this runs later, from a callback, when the
    // ripple may have been disposed.
    if (ripple_ != nullptr && ripple_->IsDisposed()) {
        ripple_.reset();
    }
    if (ripple_ == nullptr) {
        ripple_ = CreateUtilsComponent("fasan");
    }
    if (ripple_ == nullptr) {
        return;
    }
    KeepOnRoot(ripple_);
    ripple_->SetPosition(point);
    engine::ui::Transition* show = ripple_->GetTransition("show");
    // A ripple that is still playing moves to the new point but is not restarted.
    if (show != nullptr && !show->Playing()) {
        engine::ui::GRoot::Inst().BringToFront(*ripple_);
        show->Play();
    }
}

void GuidePointer::ResetForTests() {
    if (pointer_ != nullptr) {
        pointer_->Dispose();
    }
    if (ripple_ != nullptr) {
        ripple_->Dispose();
    }
    pointer_.reset();
    ripple_.reset();
    generation = 0;
    hidden = false;
}

namespace {
// Registered during static initialisation, so the shared pointer, ripple and counters can be
// cleared without a GuidePointer object.
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::GuidePointer",
                                                 &GuidePointer::ResetForTests};
}  // namespace

}  // namespace features
