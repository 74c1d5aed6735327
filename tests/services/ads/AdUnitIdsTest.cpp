/*
 * Checks how ad unit ids are recognised and how settings text becomes lists of ids. The form
 * checks take one string at a time, Apply fills an AdUnitIds from lines of text, and Current gives
 * the settings in use, which the last test reads between two resets of the registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "services/ads/AdUnitIds.h"

namespace {

using services::AdUnitIds;

TEST(AdUnitIdsForms, OnlyWellFormedIdsPass) {
    struct Case {
        const char* id;
        bool max;
        bool admob;
    };
    // Each bad id breaks one rule: capitals, 15 characters instead of 16, a g among the hex
    // digits, a last part of nine digits, a letter among the digits, a dash in place of the slash.
    for (Case c : {Case{"3f9a1c07b2e4d815", true, false}, Case{"3F9A1C07B2E4D815", false, false},
                   Case{"3f9a1c07b2e4d81", false, false}, Case{"3f9a1c07b2e4d81g", false, false},
                   Case{"ca-app-pub-4821736590214837/6203948157", false, true},
                   Case{"ca-app-pub-4821736590214837/620394815", false, false},
                   Case{"ca-app-pub-482173659021483x/6203948157", false, false},
                   Case{"ca-app-pub-4821736590214837-6203948157", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AdUnitIds::IsMaxId(c.id), c.max);
        EXPECT_EQ(AdUnitIds::IsAdmobId(c.id), c.admob);
    }
}

TEST(AdUnitIdsSettings, BadLinesAreSkippedAndTheRestApplies) {
    // The switch is global, so it is put back before the checks.
    engine::Log::SetStderr(false);
    AdUnitIds ids;
    // The accepted lines show that spaces around the equals sign and a carriage return at the end
    // don't become part of the id.
    AdUnitIds::Apply(ids,
                     "# comment\n"
                     "max_banner = 3f9a1c07b2e4d815\n"
                     "max_rewarded = not-an-id\n"
                     "admob_interstitial=ca-app-pub-4821736590214837/2816405937\r\n"
                     "nonsense\n"
                     "ironsource_app_key = abc\n",
                     "test");
    engine::Log::SetStderr(true);
    EXPECT_EQ(ids.maxBanner, (std::vector<std::string>{"3f9a1c07b2e4d815"}));
    EXPECT_TRUE(ids.maxRewarded.empty());
    EXPECT_EQ(ids.admobInterstitial, (std::vector<std::string>{"ca-app-pub-4821736590214837/2816405937"}));
    EXPECT_TRUE(ids.admobRewardedInterstitial.empty());
    EXPECT_EQ(ids.ironSourceBanner, (std::vector<std::string>{""}));
    EXPECT_TRUE(ids.ironSourceRewarded.empty());
}

TEST(AdUnitIdsSettings, TheShippedSettingsHoldOneIdPerList) {
    engine::ResetRegistry::ResetAllForTests();
    // A reference into the current settings, so it is read before the reset at the end.
    const AdUnitIds& ids = AdUnitIds::Current();
    for (const auto* list :
         {&ids.maxBanner, &ids.maxBigBanner, &ids.maxRewarded, &ids.maxInterstitial, &ids.admobBanner,
          &ids.admobBigBanner, &ids.admobRewarded, &ids.admobInterstitial}) {
        EXPECT_EQ(list->size(), 1u);
    }
    engine::ResetRegistry::ResetAllForTests();
}

}  // namespace
