// Locale files ("key=text" lines): every pair has a key without white space at its ends, and no
// key or text spans a line or holds the separator.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/data/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : core::Localization::ParseFile(input)) {
        FUZZ_CHECK(!key.empty(), "a key is never empty");
        FUZZ_CHECK(core::Localization::TrimWhiteSpace(key) == key, "a key has no white space at its ends");
        FUZZ_CHECK(key.find_first_of("\r\n=") == std::string::npos, "a key is one line before the separator");
        FUZZ_CHECK(value.find_first_of("\r\n=") == std::string::npos,
                   "a text is one line up to the next separator");
        FUZZ_CHECK(input.find(key) != std::string_view::npos, "a key keeps the file's bytes");
    }
    const std::string_view trimmed = core::Localization::TrimWhiteSpace(input);
    FUZZ_CHECK(
        trimmed.data() >= input.data() && trimmed.data() + trimmed.size() <= input.data() + input.size(),
        "trimming answers a part of the text");
    FUZZ_CHECK(core::Localization::TrimWhiteSpace(trimmed) == trimmed, "trimming twice changes nothing");
    return 0;
}
