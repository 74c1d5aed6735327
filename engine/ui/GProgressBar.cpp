#include "engine/ui/GProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/GTween.h"

namespace engine::ui {
namespace {

std::string Whole(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

void GProgressBar::SetMin(double min) {
    min_ = min;
    Refresh();
}

void GProgressBar::SetMax(double max) {
    max_ = max;
    Refresh();
}

void GProgressBar::SetValue(double value) {
    value_ = value;
    Refresh();
}

void GProgressBar::SetTitleType(TitleType type) {
    titleType_ = type;
    Refresh();
}

float GProgressBar::Percent() const {
    if (!(max_ > min_)) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0));
}

std::shared_ptr<GTweener> GProgressBar::TweenValue(double to, float duration) {
    GTween::Kill(this);
    auto t = GTween::To(static_cast<float>(value_), static_cast<float>(to), duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetEase(EaseType::Linear).SetTarget(this, weak).OnUpdate([weak, to](GTweener& tw) {
        if (auto self = std::dynamic_pointer_cast<GProgressBar>(weak.lock())) {
            // The last step lands on the exact target, not on its float rounding.
            self->SetValue(tw.Completed() ? to : static_cast<double>(tw.Value()));
        }
    });
    return t;
}

void GProgressBar::CaptureBar() {
    if (barFull_.x < 0.0f && barVFull_.y < 0.0f) {
        Recapture();
    }
}

void GProgressBar::Recapture() {
    if (auto bar = GetChild("bar")) {
        barFull_ = bar->Size();
    }
    if (auto bar = GetChild("bar_v")) {
        barVFull_ = bar->Size();
    }
    Refresh();
}

void GProgressBar::OnSizeChanged(glm::vec2 oldSize) {
    // Back to full size first, so the bar's relations resize the full bar; what they
    // leave is the new full size.
    if (auto bar = GetChild("bar"); bar != nullptr && barFull_.x >= 0.0f) {
        bar->SetSize(barFull_);
    }
    if (auto bar = GetChild("bar_v"); bar != nullptr && barVFull_.y >= 0.0f) {
        bar->SetSize(barVFull_);
    }
    GComponent::OnSizeChanged(oldSize);
    Recapture();
}

void GProgressBar::Refresh() {
    float p = Percent();
    if (auto bar = GetChild("bar"); bar != nullptr && barFull_.x >= 0.0f) {
        bar->SetSize(barFull_.x * p, barFull_.y);
    }
    if (auto bar = GetChild("bar_v"); bar != nullptr && barVFull_.y >= 0.0f) {
        bar->SetSize(barVFull_.x, barVFull_.y * p);
    }
    auto title = GetChild("title");
    if (title == nullptr) {
        return;
    }
    switch (titleType_) {
        case TitleType::Percent:
            title->SetText(Whole(p * 100.0) + "%");
            break;
        case TitleType::ValueAndMax:
            title->SetText(Whole(value_) + "/" + Whole(max_));
            break;
        case TitleType::Value:
            title->SetText(Whole(value_));
            break;
        case TitleType::Max:
            title->SetText(Whole(max_));
            break;
        case TitleType::None:
            break;
    }
}

}  // namespace engine::ui
