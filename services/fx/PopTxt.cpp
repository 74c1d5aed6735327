/*
 * Shows a short text that pops up, drifts and fades, on a label the pooled object keeps. Pop takes
 * an object, Init places the label and starts the tweens, and the end of the fade starts the wait
 * that releases it. Reset stops whatever is pending and parks the label for the next use.
 */
#include "services/fx/PopTxt.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"
#include "core/ui/UiUtil.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTween.h"
#include "engine/ui/GTweener.h"
#include "engine/ui/Timers.h"
#include "engine/ui/UIPackage.h"

namespace services {

PopTxt* PopTxt::Pop(glm::vec2 pos, std::string_view text, float holdTime, int32_t style,
                    engine::ui::GComponent& parent, bool moveUp) {
    auto* pop = core::ObjectPool::Instance().Get<PopTxt>();
    // On failure Init has already released the pop, so it must not be touched here.
    if (!pop->Init(pos, parent, holdTime, moveUp)) {
        return nullptr;
    }
    if (engine::ui::GObject* field = pop->Field(style)) {
        field->SetText(text);
    }
    return pop;
}

bool PopTxt::EnsureLabel() {
    if (label_ != nullptr || triedCreate_) {
        return label_ != nullptr;
    }
    triedCreate_ = true;
    engine::ui::UIPackage::AddPackage("UI/UtilsPkg");
    label_ = std::dynamic_pointer_cast<engine::ui::GComponent>(
        engine::ui::UIPackage::CreateObject("UtilsPkg", "HitTxt"));
    if (label_ == nullptr) {
        engine::Log::Warning("飘字组件缺失: UtilsPkg/HitTxt");
        return false;
    }
    label_->SetTouchable(false);
    label_->SetPivot(0.5f, 0.5f, true);
    core::UiUtil::SetLayerRecursive(*label_, core::AppParam::UITopLayer);
    for (size_t i = 0; i < titles_.size(); ++i) {
        titles_[i] = label_->GetChild("title" + std::to_string(i + 1));
    }
    return true;
}

engine::ui::GObject* PopTxt::Field(int32_t style) const {
    // Styles 1 to 3 pick title1 to title3; another value, such as 0 or 7, picks title4.
    const size_t i = style >= 1 && style <= 3 ? static_cast<size_t>(style - 1) : 3;
    return titles_[i].get();
}

bool PopTxt::Init(glm::vec2 pos, engine::ui::GComponent& com, float time, bool moveUp) {
    holdTime = time;
    if (!EnsureLabel()) {
        // Without the label nothing is shown, but the pooled object still comes back.
        core::ObjectPool::Instance().Release(this);
        return false;
    }
    com.AddChild(label_);
    label_->SetPosition(pos);
    label_->SetAlpha(1.0f);
    label_->SetScale(0.0f, 0.0f);

    // The growth ends at 0.32 s, and the fade runs from 0.75 s to 1.7 s, ending with the drift.
    // The hold counts from there: a holdTime of 0.5 releases the pop at about 2.2 s.
    label_->TweenScale({1.0f, 1.0f}, 0.22f)->SetDelay(0.1f).SetEase(engine::ui::EaseType::CircOut);
    label_->TweenMoveY(moveUp ? pos.y - kDrift : pos.y + kDrift, 1.7f);
    std::weak_ptr<engine::ui::GObject> weak = label_;
    // The label can be held elsewhere and outlive the pop, so the callback checks this token
    // before it uses this.
    std::weak_ptr<const char> alive = life_;
    label_->TweenFade(0.0f, 0.95f)->SetDelay(0.75f).OnComplete([this, weak, alive] {
        std::shared_ptr<engine::ui::GObject> owner = weak.lock();
        if (owner == nullptr || alive.expired()) {
            return;
        }
        // The wait dies with the label: a pop whose label was disposed never comes back.
        hold_ = engine::ui::Timers::CallLater(
            holdTime, [this] { core::ObjectPool::Instance().Release(this); }, owner);
    });
    return true;
}

void PopTxt::Reset() {
    hold_.Cancel();
    if (label_ == nullptr) {
        return;
    }
    // Without this, a fade left over from an early release could complete during the next use and
    // release the object too soon.
    engine::ui::GTween::Kill(static_cast<engine::ui::GObject*>(label_.get()));
    label_->RemoveFromParent();
    label_->SetPosition(-5000.0f, -5000.0f);
    // The next use may fill another field, so the old text must not stay visible beside it.
    for (const auto& title : titles_) {
        if (title != nullptr) {
            title->SetText("");
        }
    }
}

}  // namespace services
