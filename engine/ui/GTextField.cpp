#include "engine/ui/GTextField.h"

namespace engine::ui {

std::vector<GTextField::Run> GTextField::ParseRuns() const {
    std::vector<Run> runs;
    std::vector<Color> stack{color_};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back(Run{std::move(current), stack.back()});
            current.clear();
        }
    };
    std::string_view s = text_;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '[') {
            constexpr std::string_view open = "[color=";
            constexpr std::string_view close = "[/color]";
            if (s.substr(i, close.size()) == close && stack.size() > 1) {
                flush();
                stack.pop_back();
                i += close.size();
                continue;
            }
            if (s.substr(i, open.size()) == open) {
                size_t end = s.find(']', i);
                if (end != std::string_view::npos) {
                    auto color = Color::Parse(s.substr(i + open.size(), end - i - open.size()));
                    if (color) {
                        flush();
                        stack.push_back(*color);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        current.push_back(s[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string GTextField::PlainText() const {
    std::string out;
    for (const auto& run : ParseRuns()) {
        out += run.text;
    }
    return out;
}

}  // namespace engine::ui
