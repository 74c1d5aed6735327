// Base64 text and the marker-word wrapping of table and layout files: whatever decodes encodes
// back to text that decodes to the same bytes, and any bytes survive encoding and the wrapping.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/data/Base64.h"
#include "core/data/TableLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const auto decoded = core::Base64::Decode(input)) {
        const auto again = core::Base64::Decode(core::Base64::Encode(*decoded));
        FUZZ_CHECK(again && *again == *decoded, "decoded bytes survive encoding");
    }
    const std::string encoded = core::Base64::Encode(input);
    FUZZ_CHECK(encoded.size() % 4 == 0, "encoded text comes in groups of four");
    const auto back = core::Base64::Decode(encoded);
    FUZZ_CHECK(back && *back == input, "any bytes survive encoding");

    // A byte-order mark at the start of the file or of the unwrapped text is dropped.
    std::string_view plain = input;
    if (plain.substr(0, 3) == "\xEF\xBB\xBF") {
        plain.remove_prefix(3);
    }
    if (const auto unwrapped = core::TableLoader::Decode(input, "fuzz")) {
        if (input.find("zorvane") == std::string_view::npos) {
            FUZZ_CHECK(*unwrapped == plain, "text without the marker word is left as it is");
        }
    }
    if (input.find("zorvane") == std::string_view::npos) {
        const auto unwrapped = core::TableLoader::Decode("zorvane" + encoded + "zorvane", "fuzz");
        FUZZ_CHECK(unwrapped && *unwrapped == plain, "wrapped text unwraps to itself");
    }
    return 0;
}
