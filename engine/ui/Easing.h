#pragma once

#include <optional>
#include <string_view>

namespace engine::ui {

enum class EaseType {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// Easing curves: progress t in [0, 1] to an eased fraction (the back curves leave
// [0, 1] on purpose; every curve starts at 0 and ends at 1).
class Easing {
public:
    static float Evaluate(EaseType type, float t);
    // "Linear", "Quad.InOut", "QuadInOut", "quad.inout" all name the same curve.
    static std::optional<EaseType> Parse(std::string_view name);
    static const char* Name(EaseType type);
};

}  // namespace engine::ui
