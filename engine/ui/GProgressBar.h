#pragma once

#include <memory>

#include "engine/ui/GComponent.h"

namespace engine::ui {

class GTweener;

// A bar from min to max. Its child "bar" (or "bar_v", growing downwards) is sized to
// the value; its child "title", when present, shows the value as the title type says.
class GProgressBar : public GComponent {
public:
    enum class TitleType { Percent, ValueAndMax, Value, Max, None };

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void SetMin(double min);
    void SetMax(double max);
    void SetValue(double value);
    TitleType Title() const { return titleType_; }
    void SetTitleType(TitleType type);

    // Moves the value to `to` over `duration` seconds (linear); the bar is the kill key.
    std::shared_ptr<GTweener> TweenValue(double to, float duration);
    // The value's place between min and max, 0 to 1 (0 when max <= min).
    float Percent() const;

    // Reads the bar's full size from the "bar" child as the package built it (once).
    void CaptureBar();

protected:
    void OnSizeChanged(glm::vec2 oldSize) override;

private:
    void Recapture();
    void Refresh();

    double min_ = 0.0;
    double max_ = 100.0;
    double value_ = 50.0;
    TitleType titleType_ = TitleType::Percent;
    glm::vec2 barFull_{-1.0f};
    glm::vec2 barVFull_{-1.0f};
};

}  // namespace engine::ui
