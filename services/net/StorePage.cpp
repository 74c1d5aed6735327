/*
 * Finds the app's version in the text of a store page. FindVersion walks the data blocks, passes
 * those with the marker to VersionIn and parses the text it cuts out; the first block that passes
 * each step ends the walk.
 */
#include "services/net/StorePage.h"

#include <charconv>

#include "engine/assets/NumberText.h"

namespace services {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from at; the index after them.
size_t SkipDigits(std::string_view s, size_t at) {
    while (at < s.size() && IsDigit(s[at])) {
        ++at;
    }
    return at;
}

}  // namespace

// The result is a view into block, valid only as long as the page text. In [[["12"]],[[["1.2"]],
// the first candidate has no point after its digits, so the search moves on and returns 1.2.
// "1.2.3" is refused, since the closing brackets must follow the second run of digits.
std::string_view StorePage::VersionIn(std::string_view block) {
    constexpr std::string_view kOpen = "[[[\"";
    constexpr std::string_view kClose = "\"]],";
    size_t from = 0;
    for (;;) {
        const size_t open = block.find(kOpen, from);
        if (open == std::string_view::npos) {
            return {};
        }
        const size_t digits = open + kOpen.size();
        const size_t point = SkipDigits(block, digits);
        if (point > digits && point < block.size() && block[point] == '.') {
            const size_t end = SkipDigits(block, point + 1);
            if (end > point + 1 && block.substr(end, kClose.size()) == kClose) {
                return block.substr(digits, end - digits);
            }
        }
        from = open + 1;
    }
}

std::optional<float> StorePage::FindVersion(std::string_view page) {
    std::optional<float> version;
    ForEachDataBlock(page, [&](std::string_view block) {
        // Answering false sends the walk on to the next block.
        if (block.find(kMarker) == std::string_view::npos) {
            return false;
        }
        const std::string_view text = VersionIn(block);
        if (text.empty()) {
            return false;
        }
        const std::optional<float> value = engine::ParseReal<float>(text);
        if (!value) {
            return false;
        }
        version = *value;
        return true;
    });
    return version;
}

}  // namespace services
