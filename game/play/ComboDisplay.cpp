/*
 * Runs the combo meter: Add opens or extends a combo, Tick drains its time, and Hide ends it. The
 * count and the time left live in GameState::play, while this class holds weak references to the
 * widgets, so counting goes on even when the bar or a label is missing.
 */
#include "game/play/ComboDisplay.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/Transition.h"
#include "game/state/GameState.h"

namespace game {

ComboDisplay::ComboDisplay(const std::shared_ptr<engine::ui::GComponent>& window) : window_(window) {
    if (window == nullptr) {
        return;
    }
    auto bar = window->GetChildAs<engine::ui::GProgressBar>(kBarName);
    bar_ = bar;
    if (bar == nullptr) {
        engine::Log::Warning(std::string("ComboDisplay: the game window has no progress bar \"") + kBarName +
                             "\"");
        return;
    }
    auto label = bar->GetChildAs<engine::ui::GComponent>(kLabelName);
    if (label == nullptr) {
        engine::Log::Warning(std::string("ComboDisplay: \"") + kBarName + "\" has no \"" + kLabelName + "\"");
        return;
    }
    for (int32_t i = 0; i < kLabels; ++i) {
        labels_[static_cast<size_t>(i)] = label->GetChild(kTitlePrefix + std::to_string(i));
    }
}

float ComboDisplay::WindowMs(int32_t step) {
    // Steps past the table use its last entry: step 0 gives 11000 ms, and step 3 or later 8000 ms.
    const int32_t last = static_cast<int32_t>(kWindowsMs.size()) - 1;
    return kWindowsMs[static_cast<size_t>(std::clamp(step, 0, last))];
}

void ComboDisplay::Play(const char* transition, bool onBar) {
    std::shared_ptr<engine::ui::GComponent> owner = onBar ? bar_.lock() : window_.lock();
    if (owner == nullptr) {
        return;
    }
    if (engine::ui::Transition* t = owner->GetTransition(transition)) {
        t->Play();
    }
}

void ComboDisplay::Hide() {
    GameState::play.comboTimeLeft = 0.0f;
    GameState::play.comboCount = 0;
    Play(kHide, false);
}

void ComboDisplay::Add(int32_t n) {
    LevelInPlay& play = GameState::play;
    if (play.comboCount == 0) {
        if (auto window = window_.lock()) {
            // A fade from the previous combo may still be running and would work against the show
            // transition.
            if (engine::ui::Transition* hide = window->GetTransition(kHide)) {
                hide->Stop();
            }
        }
        Play(kShow, false);
    }
    // Window, label and text use the count before n is added; the stars use the count after. With
    // a count of 2 and n = 1, the window is 9000 ms, label 2 reads "cx3" and 3 goes to
    // AddLevelStars.
    const float window = WindowMs(play.comboCount);
    // From the fifth step on the last label stays in use, and just its number grows.
    const int32_t index = std::min(play.comboCount, kLabels - 1);
    play.comboTimeLeft = window;
    for (int32_t i = 0; i < kLabels; ++i) {
        auto label = labels_[static_cast<size_t>(i)].lock();
        if (label == nullptr) {
            continue;
        }
        label->SetVisible(i == index);
        if (i == index) {
            label->SetText(kLabelText + std::to_string(play.comboCount + 1));
        }
    }
    shownLabel_ = index;
    Play(kShowLabel, true);
    play.comboCount += n;
    GameState::AddLevelStars(play.comboCount);
    if (auto bar = bar_.lock()) {
        bar->SetMax(static_cast<double>(window));
        bar->SetValue(static_cast<double>(window));
    }
}

void ComboDisplay::Tick(float deltaMs) {
    LevelInPlay& play = GameState::play;
    // With no combo running there is nothing to drain, so Hide does not replay its transition
    // every frame.
    if (play.comboCount <= 0) {
        return;
    }
    play.comboTimeLeft -= deltaMs;
    if (auto bar = bar_.lock()) {
        // The time left can fall below zero in the last frame, but the bar is never given less
        // than 0.
        bar->SetValue(static_cast<double>(std::max(play.comboTimeLeft, 0.0f)));
    }
    if (play.comboTimeLeft <= 0.0f) {
        Hide();
    }
}

}  // namespace game
