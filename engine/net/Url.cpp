/*
 * Builds and repairs addresses with two strengths of percent-encoding that share one escape
 * writer. The strict one escapes all but unreserved characters and serves single query values; the
 * lenient one keeps the delimiters too and serves whole addresses, whose structure must survive.
 * The functions keep no state and work byte by byte on views, returning a new string.
 */
#include "engine/net/Url.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Spelled-out ranges keep the answer independent of the locale, and bytes from 0x80 up always
// fail, so each byte of a UTF-8 sequence gets escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Unreserved and reserved characters of RFC 3986, and "%" of an escape.
bool AllowedInUri(unsigned char c) {
    if (IsUnreserved(c)) {
        return true;
    }
    switch (c) {
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
        case '%':
            return true;
        default:
            return false;
    }
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// High four bits first: 0xE9 gives 14 and 9, so "%E9". c must be unsigned, or a byte above 0x7F
// could index kHex with a negative number.
void AppendEscape(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

std::string Url::EncodeQueryValue(std::string_view value) {
    std::string out;
    // The worst case, every byte escaped to three characters, so the loop never reallocates.
    out.reserve(value.size() * 3);
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

std::string Url::WithQuery(std::string_view base,
                           const std::vector<std::pair<std::string, std::string>>& query) {
    std::string out(base);
    // Only the first pair needs this choice. "/a?x=1" with the pair b, "2 3" becomes
    // "/a?x=1&b=2%203"; an empty query returns base unchanged.
    char separator = out.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        out += separator;
        out += key;
        out += '=';
        out += EncodeQueryValue(value);
        separator = '&';
    }
    return out;
}

std::string Url::Normalise(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (size_t i = 0; i < address.size(); ++i) {
        const char ch = address[i];
        const auto c = static_cast<unsigned char>(ch);
        // A "%" that does not start an escape is a character of its own.
        const bool loosePercent =
            ch == '%' && (i + 2 >= address.size() || !IsHex(address[i + 1]) || !IsHex(address[i + 2]));
        // "100%" becomes "100%25" while "%41" stays as it is. The output holds only allowed
        // characters and whole escapes, so normalising it again changes nothing.
        if (AllowedInUri(c) && !loosePercent) {
            out += ch;
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

std::string Url::Join(std::string_view base, std::string_view path) {
    // Trimming both sides makes the single slash below the only one at the joint: "/a//" and "/b"
    // give "/a/b". An empty path still leaves a trailing slash.
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    std::string out(base);
    out += '/';
    out += path;
    return out;
}

}  // namespace engine
