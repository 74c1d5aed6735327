#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const Color&) const = default;

    // "#RRGGBB" or "#AARRGGBB"; nullopt for anything else.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBB", or "#AARRGGBB" when not opaque.
    std::string ToString() const;
};

}  // namespace engine::ui
