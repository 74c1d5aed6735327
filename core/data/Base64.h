#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Standard Base64 (RFC 4648 alphabet, "=" padding). Line breaks, spaces and tabs
// between the characters are skipped; anything else outside the alphabet, or
// padding that is not at the end, makes the text undecodable.
class Base64 {
public:
    static std::optional<std::string> Decode(std::string_view text);
    static std::string Encode(std::string_view bytes);
};

}  // namespace core
