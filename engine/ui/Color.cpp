#include "engine/ui/Color.h"

#include <charconv>
#include <cstdio>

namespace engine::ui {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    uint32_t v = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, v, 16);
    if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    Color c;
    if (text.size() == 9) {
        c.a = static_cast<uint8_t>(v >> 24);
    }
    c.r = static_cast<uint8_t>(v >> 16);
    c.g = static_cast<uint8_t>(v >> 8);
    c.b = static_cast<uint8_t>(v);
    return c;
}

std::string Color::ToString() const {
    char buf[12];
    if (a == 255) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", a, r, g, b);
    }
    return buf;
}

}  // namespace engine::ui
