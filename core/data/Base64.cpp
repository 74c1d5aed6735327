/*
 * Converts between bytes and Base64 text. Decoding strips white space, sets the padding aside,
 * then shifts six bits per symbol into a buffer and takes a byte out whenever eight are ready.
 * Encoding works on three bytes at a time and pads the last group.
 */
#include "core/data/Base64.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time: 'A' gives 0, '/' gives 63, and -1 marks a byte outside it,
// "=" included.
constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kValues = MakeTable();

bool IsSkipped(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c)) {
            symbols.push_back(c);
        }
    }
    // Empty or all-blank text passes with zero symbols and decodes to an empty string.
    if (symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    // At most two "=" count as padding. A third stays in the data, where its -1 value rejects the
    // text, as in "A===".
    size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
        ++padding;
    }
    const size_t dataLength = symbols.size() - padding;

    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < dataLength; ++i) {
        const int8_t v = kValues[static_cast<uint8_t>(symbols[i])];
        if (v < 0) {
            return std::nullopt;  // a stray character, or "=" before the end
        }
        // For "TWE=" the values 19, 22 and 4 make 18 bits: "M" and "a" come out and two zero bits
        // remain. Older bits that overflow the top of the buffer were already written.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
        }
    }
    // The bits left over in the last group must be zero, else the padding lies.
    if (bits > 0 && (buffer & ((1u << bits) - 1u)) != 0) {
        return std::nullopt;
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16) |
                           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8) |
                           static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2]));
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone "M" becomes 0x4D0000, whose top two sextets are 19 and 16, giving "TQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (rest == 2) {
            n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        }
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

}  // namespace core
