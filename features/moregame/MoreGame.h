#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace features {

// One promoted game of the maker, as the promotion host lists it and as the list is
// kept between launches. The JSON names are the field names ("_ClickNum" for
// ClickNum).
struct MoreGame {
    int32_t id = 0;          // names the game's icon files
    std::string pkg_name;    // NOLINT(readability-identifier-naming): the store's package name
    std::string name;        // display name
    int32_t game_type = 0;   // NOLINT(readability-identifier-naming): carried along, unused
    int32_t game_group = 0;  // NOLINT(readability-identifier-naming): the window shows one game a group
    int32_t version = 0;     // a new version discards the downloaded pictures
    int32_t bg_img_1 = 0;    // NOLINT(readability-identifier-naming): 1 once picture "b1" is kept
    int32_t bg_img_2 = 0;    // NOLINT(readability-identifier-naming): 1 once picture "b2" is kept
    int32_t img = 0;         // 1 once the small icon is kept
    int32_t ClickNum = 0;    // store visits since the last install check

    // The file names of the small icon and the two big pictures: the id and "_s.png",
    // "_b1.png", "_b2.png".
    std::string img_url() const;       // NOLINT(readability-identifier-naming)
    std::string bg_img_1_url() const;  // NOLINT(readability-identifier-naming)
    std::string bg_img_2_url() const;  // NOLINT(readability-identifier-naming)
    // The download state of picture 0 (img), 1 (bg_img_1) or any other (bg_img_2).
    int32_t& Item(int32_t index);
    // The file name of that picture.
    std::string GetUrl(int32_t index) const;
    bool IsDone() const { return img == 1; }
    // Takes the listing's texts, type and group; a new version clears the three
    // picture states, so they are fetched again.
    void Copy(const MoreGame& info);

    // Android's package grammar: two or more dot-separated parts, each a letter
    // followed by letters, digits or "_", 255 characters at most. Anything else
    // would change the store address or the install check it is put into.
    static bool IsPackageName(std::string_view text);
    // One record of the list; none, with the reason in why, when a field has the
    // wrong kind, an integer does not fit 32 bits, or the package name breaks the
    // grammar. Missing fields keep their defaults.
    static std::optional<MoreGame> FromJson(const nlohmann::json& record, std::string& why);
    nlohmann::json ToJson() const;
};

}  // namespace features
