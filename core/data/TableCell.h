#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// An enumeration read from a table cell names its members here:
//   template <> struct TableEnum<Kind> {
//       static constexpr std::string_view kTypeName = "Kind";
//       static std::optional<Kind> FromName(std::string_view name);
//   };
// A cell may hold the member's name or its number.
template <class E>
struct TableEnum;

// Whether an integer fits type I.
template <class I>
constexpr bool FitsIn(int64_t v) {
    if constexpr (std::is_signed_v<I>) {
        return v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
               v <= static_cast<int64_t>(std::numeric_limits<I>::max());
    } else {
        return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
    }
}

// Conversion of one table cell to a field's type. Numbers are trimmed and read
// without locale ("." decimal point); trailing garbage or a value outside the
// type's range fails, and the field keeps its default.
class TableCell {
public:
    static std::string_view Trim(std::string_view text);

    static std::optional<int64_t> ParseInteger(std::string_view text);
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<uint16_t> ParseUInt16(std::string_view text);
    static std::optional<uint8_t> ParseUInt8(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // Doubled quotes become one; then a text longer than two characters that
    // begins and ends with a quote loses those two quotes.
    static std::string ParseText(std::string_view text);
};

// The type name a conversion error reports, and the conversion itself.
template <class T, class Enable = void>
struct CellType;

template <>
struct CellType<int32_t> {
    static constexpr std::string_view kName = "int32_t";
    static bool Parse(std::string_view cell, int32_t& out) {
        auto v = TableCell::ParseInt32(cell);
        return v ? (out = *v, true) : false;
    }
};

template <>
struct CellType<uint16_t> {
    static constexpr std::string_view kName = "uint16_t";
    static bool Parse(std::string_view cell, uint16_t& out) {
        auto v = TableCell::ParseUInt16(cell);
        return v ? (out = *v, true) : false;
    }
};

template <>
struct CellType<uint8_t> {
    static constexpr std::string_view kName = "uint8_t";
    static bool Parse(std::string_view cell, uint8_t& out) {
        auto v = TableCell::ParseUInt8(cell);
        return v ? (out = *v, true) : false;
    }
};

template <>
struct CellType<float> {
    static constexpr std::string_view kName = "float";
    static bool Parse(std::string_view cell, float& out) {
        auto v = TableCell::ParseFloat(cell);
        return v ? (out = *v, true) : false;
    }
};

template <>
struct CellType<double> {
    static constexpr std::string_view kName = "double";
    static bool Parse(std::string_view cell, double& out) {
        auto v = TableCell::ParseDouble(cell);
        return v ? (out = *v, true) : false;
    }
};

template <>
struct CellType<std::string> {
    static constexpr std::string_view kName = "string";
    static bool Parse(std::string_view cell, std::string& out) {
        out = TableCell::ParseText(cell);
        return true;
    }
};

template <class E>
struct CellType<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr std::string_view kName = TableEnum<E>::kTypeName;
    static bool Parse(std::string_view cell, E& out) {
        const std::string_view text = TableCell::Trim(cell);
        if (auto byName = TableEnum<E>::FromName(text)) {
            out = *byName;
            return true;
        }
        auto number = TableCell::ParseInteger(text);
        using U = std::underlying_type_t<E>;
        if (!number || !FitsIn<U>(*number)) {
            return false;
        }
        out = static_cast<E>(static_cast<U>(*number));
        return true;
    }
};

}  // namespace core
