#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

// The ad networks' unit ids, one list per unit. They are account settings, read from
// the resource "cfg/ad_units": lines "key = id"; "#" starts a comment line. A Max id
// is 16 lowercase hexadecimal characters, an Admob id the network's eleven-character
// application prefix, 16 digits, "/" and 10 digits. A malformed id or an unknown key
// is logged and skipped; a list without an id creates no unit.
struct AdUnitIds {
    std::vector<std::string> maxBanner, maxBigBanner, maxRewarded, maxInterstitial;
    std::vector<std::string> admobBanner, admobBigBanner, admobRewarded, admobInterstitial;
    // The rewarded interstitial has no list: the unit is not created.
    std::vector<std::string> admobRewardedInterstitial;
    // IronSource needs no ids: one empty text for the banner, empty lists for the rest.
    std::vector<std::string> ironSourceBanner{""};
    std::vector<std::string> ironSourceInterstitial, ironSourceRewarded;
    // The publisher id sent with the consent request: "pub-" and 16 digits.
    std::string publisherId;
    // The IronSource app key: 9 lowercase hexadecimal characters.
    std::string ironSourceAppKey;

    static const AdUnitIds& Current();
    static void Apply(AdUnitIds& ids, std::string_view text, std::string_view origin);
    static bool IsMaxId(std::string_view id);
    static bool IsAdmobId(std::string_view id);
    static bool IsPublisherId(std::string_view id);
    static bool IsIronSourceAppKey(std::string_view key);
    static void ResetForTests();
};

}  // namespace services
