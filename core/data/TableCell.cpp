/*
 * Converts the text of one table cell to a number or string for the CellType parsers. Integers of
 * every width are read as 64 bits and then range-checked; float and double share one template.
 * Failure is an empty optional, which CellType turns into false so that the field stays untouched.
 */
#include "core/data/TableCell.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

#include "engine/assets/NumberText.h"

namespace core {
namespace {

// A fixed ASCII set, so trimming does not vary with the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A leading "+" is accepted as a sign; from_chars itself takes only "-".
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and fails instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class F>
std::optional<F> ParseReal(std::string_view text) {
    text = DropPlus(TableCell::Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<F> read = engine::ParseReal<F>(text);
    if (!read) {
        return std::nullopt;
    }
    const F value = *read;
    // An infinity or NaN counts as a failed conversion.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <class I>
std::optional<I> ParseRanged(std::string_view text) {
    auto v = TableCell::ParseInteger(text);
    // For uint8_t, "300" reads as 300 and is refused here; the bare cast would wrap it to 44.
    if (!v || !FitsIn<I>(*v)) {
        return std::nullopt;
    }
    return static_cast<I>(*v);
}

}  // namespace

std::string_view TableCell::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int64_t> TableCell::ParseInteger(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text: "12a" stops at the letter and gives none. Overflow is
    // reported through ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> TableCell::ParseInt32(std::string_view text) {
    return ParseRanged<int32_t>(text);
}

std::optional<uint16_t> TableCell::ParseUInt16(std::string_view text) {
    return ParseRanged<uint16_t>(text);
}

std::optional<uint8_t> TableCell::ParseUInt8(std::string_view text) {
    return ParseRanged<uint8_t>(text);
}

std::optional<float> TableCell::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> TableCell::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::string TableCell::ParseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // The first quote is already copied, so only its twin is skipped. The cell "say ""hi"""
        // becomes "say "hi"" here, and removing the outer pair below leaves say "hi".
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
        }
    }
    if (out.size() > 2 && out.front() == '"' && out.back() == '"') {
        out = out.substr(1, out.size() - 2);
    }
    return out;
}

}  // namespace core
