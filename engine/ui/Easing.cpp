#include "engine/ui/Easing.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine::ui {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

float BounceOut(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct NamedEase {
    const char* name;
    EaseType type;
};

constexpr NamedEase kNames[] = {
    {"Linear", EaseType::Linear},
    {"Sine.In", EaseType::SineIn},
    {"Sine.Out", EaseType::SineOut},
    {"Sine.InOut", EaseType::SineInOut},
    {"Quad.In", EaseType::QuadIn},
    {"Quad.Out", EaseType::QuadOut},
    {"Quad.InOut", EaseType::QuadInOut},
    {"Cubic.In", EaseType::CubicIn},
    {"Cubic.Out", EaseType::CubicOut},
    {"Cubic.InOut", EaseType::CubicInOut},
    {"Circ.In", EaseType::CircIn},
    {"Circ.Out", EaseType::CircOut},
    {"Circ.InOut", EaseType::CircInOut},
    {"Back.In", EaseType::BackIn},
    {"Back.Out", EaseType::BackOut},
    {"Back.InOut", EaseType::BackInOut},
    {"Bounce.In", EaseType::BounceIn},
    {"Bounce.Out", EaseType::BounceOut},
    {"Bounce.InOut", EaseType::BounceInOut},
};

// Lower case without dots, so "Quad.InOut" and "quadinout" compare equal.
std::string Folded(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != '.' && c != '_' && c != ' ') {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

}  // namespace

float Easing::Evaluate(EaseType type, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::SineIn:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::SineOut:
            return std::sin(t * kPi / 2.0f);
        case EaseType::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case EaseType::QuadIn:
            return t * t;
        case EaseType::QuadOut:
            return -t * (t - 2.0f);
        case EaseType::QuadInOut:
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case EaseType::CubicIn:
            return t * t * t;
        case EaseType::CubicOut: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case EaseType::CubicInOut: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case EaseType::CircIn:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::CircOut: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case EaseType::CircInOut: {
            if (t < 0.5f) {
                return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case EaseType::BackIn:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case EaseType::BackOut: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case EaseType::BackInOut: {
            float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case EaseType::BounceIn:
            return 1.0f - BounceOut(1.0f - t);
        case EaseType::BounceOut:
            return BounceOut(t);
        case EaseType::BounceInOut:
            return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t))
                            : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

std::optional<EaseType> Easing::Parse(std::string_view name) {
    std::string folded = Folded(name);
    for (const auto& n : kNames) {
        if (Folded(n.name) == folded) {
            return n.type;
        }
    }
    return std::nullopt;
}

const char* Easing::Name(EaseType type) {
    for (const auto& n : kNames) {
        if (n.type == type) {
            return n.name;
        }
    }
    return "Linear";
}

}  // namespace engine::ui
