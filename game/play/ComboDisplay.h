#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace engine::ui {
class GComponent;
class GObject;
class GProgressBar;
}  // namespace engine::ui

namespace game {

// The combo meter under the star counter: the progress bar "_ComboCom" drains
// over the time allowed for the next triple, and its label ("cx" and the step)
// grows with every triple that comes in time. Each step adds the combo count to
// the level's stars, so quick triples pay more.
class ComboDisplay {
public:
    static constexpr const char* kBarName = "_ComboCom";
    static constexpr const char* kLabelName = "_Label";
    static constexpr const char* kTitlePrefix = "_title";
    static constexpr const char* kHide = "HideCombo";
    static constexpr const char* kShow = "ShowCombo";
    static constexpr const char* kShowLabel = "ShowLabel";
    static constexpr const char* kLabelText = "cx";
    static constexpr int32_t kLabels = 5;
    // Milliseconds allowed for the next triple after the first, second, third and every later step.
    static constexpr std::array<float, 4> kWindowsMs{11000.0f, 10000.0f, 9000.0f, 8000.0f};

    explicit ComboDisplay(const std::shared_ptr<engine::ui::GComponent>& window);

    // The combo ends: nothing counted, the meter fades.
    void Hide();
    // n triples came in one pass.
    void Add(int32_t n);
    void Tick(float deltaMs);

    // The time allowed after step (0-based).
    static float WindowMs(int32_t step);
    // The label that shows now (-1 for none).
    int32_t ShownLabel() const { return shownLabel_; }
    std::shared_ptr<engine::ui::GProgressBar> Bar() const { return bar_.lock(); }

private:
    void Play(const char* transition, bool onBar);

    std::weak_ptr<engine::ui::GComponent> window_;
    std::weak_ptr<engine::ui::GProgressBar> bar_;
    std::array<std::weak_ptr<engine::ui::GObject>, kLabels> labels_{};
    int32_t shownLabel_ = -1;
};

}  // namespace game
