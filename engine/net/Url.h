#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Building request addresses safely: outside text (a log message, a package name)
// never changes the shape of an address it is put into.
class Url {
public:
    // Every byte outside the unreserved set (letters, digits, "-._~") as %XX, so
    // "&", "=", "#", "+" and spaces in a value stay part of it. UTF-8 text is
    // encoded byte by byte and decodes back to the same text.
    static std::string EncodeQueryValue(std::string_view value);
    // base followed by "?" (or "&" when base has a query already) and key=value
    // pairs in the order given, each value encoded; keys are written as they are.
    static std::string WithQuery(std::string_view base,
                                 const std::vector<std::pair<std::string, std::string>>& query);
    // The address as an absolute URI: characters that may not appear in a URI
    // (spaces, controls, non-ASCII bytes, quotes, angle brackets, braces...) are
    // percent-encoded; everything else, escapes already present included, is kept.
    static std::string Normalise(std::string_view address);
    // base and path joined by exactly one "/".
    static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace engine
