#pragma once

#include <charconv>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Reads a decimal number that is the whole of text ("-1.5", "2e3"; no spaces, no
// "+"), as std::from_chars does. Standard libraries without floating-point from_chars
// (the browser build's) read it with a stream in the classic locale: the same "."
// decimal text whatever the machine's locale.
template <class F>
std::optional<F> ParseReal(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') {
        return std::nullopt;
    }
    F value{};
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
#else
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> std::noskipws >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
#endif
    return value;
}

}  // namespace engine
