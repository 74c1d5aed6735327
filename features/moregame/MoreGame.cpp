/*
 * Converts one game record between JSON and the struct, names its picture files and merges a fresh
 * listing into a kept record. FromJson reads the fields through two helpers and stops at the first
 * bad one, then refuses the record unless its package name is well formed. ToJson writes the same
 * keys, so picture states and click count survive a save and a reload.
 */
#include "features/moregame/MoreGame.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace features {
namespace {

constexpr size_t kMaxPackageName = 255;

// The ASCII ranges are compared directly, so the result does not depend on the locale and accented
// letters are refused.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPartChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// The integer field key of record into out; false with the reason when it is there
// but not a whole number of 32 bits.
bool ReadInt(const nlohmann::json& record, const char* key, int32_t& out, std::string& why) {
    // A missing or null field leaves out untouched and counts as success.
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) {
        return true;
    }
    if (it->is_number_integer()) {
        // Unsigned values above the signed range read as negative otherwise.
        if (it->is_number_unsigned()) {
            // The parser stores non-negative whole numbers as unsigned, so 2147483648 is refused
            // here, while -5 goes to the signed check below.
            const auto v = it->get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                why = std::string(key) + " does not fit 32 bits";
                return false;
            }
            out = static_cast<int32_t>(v);
            return true;
        }
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            why = std::string(key) + " does not fit 32 bits";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // 3.0 ends up here too: a number written with a fraction is a float to the parser, whatever
    // its value.
    why = std::string(key) + " is not a whole number";
    return false;
}

bool ReadText(const nlohmann::json& record, const char* key, std::string& out, std::string& why) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        why = std::string(key) + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string MoreGame::img_url() const {
    return std::to_string(id) + "_s.png";
}

std::string MoreGame::bg_img_1_url() const {
    return std::to_string(id) + "_b1.png";
}

std::string MoreGame::bg_img_2_url() const {
    return std::to_string(id) + "_b2.png";
}

int32_t& MoreGame::Item(int32_t index) {
    switch (index) {
        case 0:
            return img;
        case 1:
            return bg_img_1;
        default:
            return bg_img_2;
    }
}

std::string MoreGame::GetUrl(int32_t index) const {
    switch (index) {
        case 0:
            return img_url();
        case 1:
            return bg_img_1_url();
        default:
            return bg_img_2_url();
    }
}

// id and ClickNum stay as they are: records are matched by id before the call, and the clicks are
// counted on this device, not by the listing.
void MoreGame::Copy(const MoreGame& info) {
    pkg_name = info.pkg_name;
    name = info.name;
    game_type = info.game_type;
    game_group = info.game_group;
    // Compared before version is overwritten below; in the other order the test could never be
    // true and outdated pictures would stay marked as kept.
    if (info.version != version) {
        img = 0;
        bg_img_1 = 0;
        bg_img_2 = 0;
    }
    version = info.version;
}

bool MoreGame::IsPackageName(std::string_view text) {
    if (text.empty() || text.size() > kMaxPackageName) {
        return false;
    }
    int parts = 0;
    size_t start = 0;
    // The "<=" lets a trailing dot be seen: in "a.b." the last pass starts at 4, the size, finds
    // an empty part and refuses the text. In "a.b" the parts start at 0 and 2, then start becomes
    // 4, past the size of 3, and the loop ends with two parts.
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || !IsLetter(part.front())) {
            return false;
        }
        for (char c : part) {
            if (!IsPartChar(c)) {
                return false;
            }
        }
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

std::optional<MoreGame> MoreGame::FromJson(const nlohmann::json& record, std::string& why) {
    if (!record.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    MoreGame g;
    // The chain stops at the first field that fails, so why holds that field's reason.
    if (!ReadInt(record, "id", g.id, why) || !ReadText(record, "pkg_name", g.pkg_name, why) ||
        !ReadText(record, "name", g.name, why) || !ReadInt(record, "game_type", g.game_type, why) ||
        !ReadInt(record, "game_group", g.game_group, why) || !ReadInt(record, "version", g.version, why) ||
        !ReadInt(record, "bg_img_1", g.bg_img_1, why) || !ReadInt(record, "bg_img_2", g.bg_img_2, why) ||
        !ReadInt(record, "img", g.img, why) || !ReadInt(record, "_ClickNum", g.ClickNum, why)) {
        return std::nullopt;
    }
    // A record without pkg_name has an empty one here and is refused, which makes it the one field
    // that cannot be left out.
    if (!IsPackageName(g.pkg_name)) {
        why = "pkg_name \"" + g.pkg_name.substr(0, 80) + "\" is no package name";
        return std::nullopt;
    }
    return g;
}

nlohmann::json MoreGame::ToJson() const {
    return nlohmann::json{{"id", id},
                          {"pkg_name", pkg_name},
                          {"name", name},
                          {"game_type", game_type},
                          {"game_group", game_group},
                          {"version", version},
                          {"bg_img_1", bg_img_1},
                          {"bg_img_2", bg_img_2},
                          {"img", img},
                          {"_ClickNum", ClickNum}};
}

}  // namespace features
