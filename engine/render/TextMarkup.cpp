/*
 * Turns marked-up UTF-8 into spans of code points that share one style, and converts between UTF-8
 * and UTF-32. Parse scans the bytes for tags, keeps a stack each for colour, weight and size, and
 * sends the literal text between tags through Decode. Nothing here fails outright: bad bytes
 * become U+FFFD and tags that are not understood stay in the text.
 */
#include "engine/render/TextMarkup.h"
#include "engine/assets/NumberText.h"

#include <charconv>

namespace engine::render {

std::u32string TextMarkup::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = uint8_t(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead. For E2 82 AC, E2 >> 4 is 14, so len is 3; the payload bits 2, 02 and
        // 2C then join to U+20AC.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = uint8_t(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string TextMarkup::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool TextMarkup::ParseColor(std::string_view t, glm::vec4& out) {
    if (t.size() != 7 && t.size() != 9) {
        return false;
    }
    if (t[0] != '#') {
        return false;
    }
    float ch[4] = {1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1; nine give four. "#FF8000" becomes
    // 1, 128/255 and 0.
    for (size_t k = 0; k * 2 + 1 < t.size(); ++k) {
        unsigned v = 0;
        auto r = std::from_chars(t.data() + 1 + k * 2, t.data() + 3 + k * 2, v, 16);
        // The end pointer must be checked too: "1G" parses as 1 without an error but stops after
        // one digit. out is written only once all the pairs are good.
        if (r.ec != std::errc() || r.ptr != t.data() + 3 + k * 2) {
            return false;
        }
        ch[k] = float(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<TextSpan> TextMarkup::Parse(std::string_view utf8, const glm::vec4& baseColor, bool baseBold,
                                        bool markup) {
    std::vector<TextSpan> spans;
    // The bottom entry of each stack is the base style and is never popped, which keeps back()
    // valid. A closing tag with nothing open fails its size check and stays as text.
    std::vector<glm::vec4> colors{baseColor};
    std::vector<bool> bolds{baseBold};
    std::vector<float> sizes{0.0f};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        std::u32string text = Decode(piece);
        // Equal neighbours are merged, so "a[b][/b]c" yields one span "ac".
        if (!spans.empty() && spans.back().color == colors.back() && spans.back().bold == bolds.back() &&
            spans.back().size == sizes.back()) {
            spans.back().text += text;
        } else {
            spans.push_back({std::move(text), colors.back(), bolds.back(), sizes.back()});
        }
    };
    size_t i = 0;
    // Start of the text not yet appended. It moves only past a recognised tag, so unknown tags are
    // carried along as literal text.
    size_t literalFrom = 0;
    while (markup && i < utf8.size()) {
        if (utf8[i] != '[') {
            ++i;
            continue;
        }
        size_t close = utf8.find(']', i);
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view tag = utf8.substr(i + 1, close - i - 1);
        bool known = true;
        glm::vec4 c;
        float size = 0;
        if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c)) {
            // Each branch appends the pending text before it touches a stack, because append uses
            // the styles on top.
            append(utf8.substr(literalFrom, i - literalFrom));
            colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
            append(utf8.substr(literalFrom, i - literalFrom));
            colors.pop_back();
        } else if (tag == "b") {
            append(utf8.substr(literalFrom, i - literalFrom));
            bolds.push_back(true);
        } else if (tag == "/b" && bolds.size() > 1) {
            append(utf8.substr(literalFrom, i - literalFrom));
            bolds.pop_back();
        } else if (tag.substr(0, 5) == "size=" &&
                   (size = ParseReal<float>(tag.substr(5)).value_or(0.0f)) > 0) {
            append(utf8.substr(literalFrom, i - literalFrom));
            sizes.push_back(size);
        } else if (tag == "/size" && sizes.size() > 1) {
            append(utf8.substr(literalFrom, i - literalFrom));
            sizes.pop_back();
        } else {
            known = false;
        }
        if (known) {
            literalFrom = close + 1;
            i = close + 1;
        } else {
            // Only the bracket is passed, since a tag may begin inside the rejected one: in
            // "[x[b]" the tag "x[b" is unknown, then "b" is found and "[x" stays as text.
            ++i;
        }
    }
    append(utf8.substr(literalFrom));
    return spans;
}

}  // namespace engine::render
