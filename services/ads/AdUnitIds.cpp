/*
 * Reads the ad networks' unit ids from a settings text once and keeps them until a reset. The
 * first call of Current creates the stored object and passes the text to Apply, which looks each
 * key up in two tables, one for single account values and one for id lists. A value is stored only
 * if it passes the format check of its key, so what Apply writes is well formed. Rejected lines
 * are logged and change nothing.
 */
#include "services/ads/AdUnitIds.h"

#include "engine/assets/SettingsText.h"

#include <optional>
#include <string>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace services {

namespace {

// The static sits inside the function, so it exists by its first use even during static
// initialisation. Empty means not read yet, which differs from a read that found no ids.
std::optional<AdUnitIds>& Loaded() {
    static std::optional<AdUnitIds> loaded;
    return loaded;
}

const engine::ResetRegistry::Registration kAdUnitIdsReset{engine::ResetStage::Services, "services::AdUnitIds",
                                                          &AdUnitIds::ResetForTests};

// An empty text passes, so callers must fix the length themselves.
bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The length must match exactly, and capitals A to F are refused.
bool LowerHex(std::string_view s, size_t size) {
    if (s.size() != size) {
        return false;
    }
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool AdUnitIds::IsMaxId(std::string_view id) {
    return LowerHex(id, 16);
}

bool AdUnitIds::IsIronSourceAppKey(std::string_view key) {
    return LowerHex(key, 9);
}

// 4 characters of prefix and 16 digits make 20. The size is tested first, so substr(4) cannot
// start past the end and throw.
bool AdUnitIds::IsPublisherId(std::string_view id) {
    return id.size() == 20 && id.substr(0, 4) == "pub-" && AllDigits(id.substr(4));
}

// The parts add up to 38: prefix 0 to 10, digits 11 to 26, the slash at 27, digits 28 to 37. The
// size test must stay first, because the index and the substr calls rely on it.
bool AdUnitIds::IsAdmobId(std::string_view id) {
    return id.size() == 38 && id.substr(0, 11) == "ca-app-pub-" && AllDigits(id.substr(11, 16)) &&
           id[27] == '/' && AllDigits(id.substr(28, 10));
}

// Fields the text does not name keep their values, so a second call merges over the first. For a
// repeated key the last valid value wins, and a list is replaced, not extended: it ends with
// exactly one id.
void AdUnitIds::Apply(AdUnitIds& ids, std::string_view text, std::string_view origin) {
    struct Key {
        const char* name;
        std::vector<std::string> AdUnitIds::*list;
        // Chooses the format check: true for a Max id, false for an Admob id.
        bool max;
    };
    // The rewarded interstitial and the IronSource lists have no row, so a text cannot change
    // them; a key for them ends as unknown.
    const Key keys[] = {
        {"max_banner", &AdUnitIds::maxBanner, true},
        {"max_big_banner", &AdUnitIds::maxBigBanner, true},
        {"max_rewarded", &AdUnitIds::maxRewarded, true},
        {"max_interstitial", &AdUnitIds::maxInterstitial, true},
        {"admob_banner", &AdUnitIds::admobBanner, false},
        {"admob_big_banner", &AdUnitIds::admobBigBanner, false},
        {"admob_rewarded", &AdUnitIds::admobRewarded, false},
        {"admob_interstitial", &AdUnitIds::admobInterstitial, false},
    };
    struct Account {
        const char* name;
        std::string AdUnitIds::*value;
        bool (*valid)(std::string_view);
        const char* what;
    };
    const Account accounts[] = {
        {"publisher_id", &AdUnitIds::publisherId, &IsPublisherId, "publisher id"},
        {"ironsource_app_key", &AdUnitIds::ironSourceAppKey, &IsIronSourceAppKey, "IronSource app key"},
    };
    engine::ForEachSetting(text, origin, "ad unit ids",
                           [&](std::string_view key, std::string_view value, const std::string& where) {
                               for (const Account& a : accounts) {
                                   if (key != a.name) {
                                       continue;
                                   }
                                   if (a.valid(value)) {
                                       ids.*(a.value) = std::string(value);
                                   } else {
                                       engine::Log::Warning("ad unit ids: " + where + ": \"" +
                                                            std::string(value) + "\" is not a " + a.what +
                                                            "; skipped");
                                   }
                                   // Leaves the callback for this setting only. Without it an
                                   // account key would go on to the list table and be logged as
                                   // unknown.
                                   return;
                               }
                               const Key* found = nullptr;
                               for (const Key& k : keys) {
                                   if (key == k.name) {
                                       found = &k;
                                   }
                               }
                               if (found == nullptr) {
                                   engine::Log::Warning("ad unit ids: " + where + ": unknown key \"" +
                                                        std::string(key) + "\"; skipped");
                                   return;
                               }
                               if (found->max ? !IsMaxId(value) : !IsAdmobId(value)) {
                                   engine::Log::Warning("ad unit ids: " + where + ": \"" +
                                                        std::string(value) + "\" is not a unit id of " +
                                                        (found->max ? "Max" : "Admob") + "; skipped");
                                   return;
                               }
                               (ids.*(found->list)).assign(1, std::string(value));
                           });
}

// The returned reference is valid until ResetForTests destroys the object.
const AdUnitIds& AdUnitIds::Current() {
    auto& loaded = Loaded();
    if (!loaded) {
        // Filled before the read, so a missing resource is remembered too: later calls return the
        // default ids without another read or warning.
        loaded.emplace();
        if (auto text = engine::Assets::LoadText("cfg/ad_units")) {
            Apply(*loaded, *text, "cfg/ad_units");
        } else {
            engine::Log::Warning("ad unit ids: no cfg/ad_units; only the networks without ids serve ads");
        }
    }
    return *loaded;
}

void AdUnitIds::ResetForTests() {
    Loaded().reset();
}

}  // namespace services
