#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

namespace game {

// The first-run guide of the very first level started: the first three taps take
// the guide's tiles (kind 93) wherever they land, with the hand pointing at the next
// one; then taps rest until the player has turned the shape once, and the guide
// ends. Each step sends the message that shows its part ("Voxa3DGuide1", "2", "4",
// "4Stop"); the game controller acts on them.
class GuideSteps {
public:
    // Saved once the guide has started: it never runs again.
    static constexpr const char* kPrefKey = "Voxa3D";
    static constexpr int32_t kGuideKind = 93;

    // The hand pointer belongs to a layer above this one; the app's wiring installs
    // these, and while one is unset its part is not shown.
    // A tap shown over and over at a point (UI root coordinates).
    static std::function<void(glm::vec2)> ShowTap;
    // A swipe shown over and over from one point to another.
    static std::function<void(glm::vec2, glm::vec2)> ShowSwipe;
    // The hand goes away.
    static std::function<void()> HidePointer;
    // The hooks back to unset.
    static void ResetForTests();

    // Made at the first level start of a run: active when the guide has never started.
    GuideSteps();

    void Advance();
    // The n-th guide tile the next guided tap takes (the third one first, then the first left).
    int32_t TileIndex() const { return step == 1 ? 2 : 0; }
    // Taps are the guide's, and take its tiles.
    bool TakesTaps() const { return active && step <= 3; }
    // The shape may not be turned yet.
    bool HoldsRotation() const { return active && step < 4; }

    // NOLINTBEGIN(readability-identifier-naming): the names the game gives them
    int32_t step = 0;
    bool active = false;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace game
