#pragma once

#include <optional>
#include <string_view>

namespace services {

// Reads the newest version of the app from its page on the app store. The page
// holds data blocks written as "AF_initDataCallback(...)"; the block that contains
// the marker "包含廣告" carries the version as [[["1.2"]], in its text. The scan
// walks the page once, without a regular expression, so a page of megabytes
// costs a few milliseconds.
class StorePage {
public:
    // The page's text between the first "(" of each "AF_initDataCallback(" and
    // the next ")" on the same line. Calls fn(block) for each, in order, until fn
    // answers true.
    template <class Fn>
    static void ForEachDataBlock(std::string_view page, Fn fn);

    // The version of the first block with the marker and a version in the form
    // [[["<digits>.<digits>"]], ; nullopt when there is none.
    static std::optional<float> FindVersion(std::string_view page);

    // The version text of block: the first [[["<digits>.<digits>"]], in it, with
    // the brackets, quotes and comma gone ("1.2"); empty when there is none.
    static std::string_view VersionIn(std::string_view block);

    static constexpr std::string_view kBlockStart = "AF_initDataCallback(";
    static constexpr std::string_view kMarker = "包含廣告";
};

template <class Fn>
void StorePage::ForEachDataBlock(std::string_view page, Fn fn) {
    size_t from = 0;
    while (from < page.size()) {
        const size_t start = page.find(kBlockStart, from);
        if (start == std::string_view::npos) {
            return;
        }
        const size_t open = start + kBlockStart.size();
        const size_t close = page.find_first_of(")\n", open);
        if (close == std::string_view::npos) {
            return;
        }
        if (page[close] == '\n') {
            // No ")" before the line ends: this one is no block; look further on.
            from = open;
            continue;
        }
        if (fn(page.substr(open, close - open))) {
            return;
        }
        from = close + 1;
    }
}

}  // namespace services
