#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// A stretch of text with one colour, weight and size from the markup
// "[color=#RRGGBB]...[/color]", "[b]...[/b]" and "[size=N]...[/size]".
// Unknown or malformed tags stay as literal text.
struct TextSpan {
    std::u32string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    float size = 0;  // 0: the field's own size
};

class TextMarkup {
public:
    static std::vector<TextSpan> Parse(std::string_view utf8, const glm::vec4& baseColor, bool baseBold,
                                       bool markup);
    // UTF-8 decoding that turns each invalid byte into U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    // "#RRGGBB" or "#RRGGBBAA"; false when it is not one.
    static bool ParseColor(std::string_view text, glm::vec4& out);
};

}  // namespace engine::render
