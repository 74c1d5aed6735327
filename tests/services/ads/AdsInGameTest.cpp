/*
 * Boots the whole game through the test harness and checks the ads path from the outside. Requests
 * go in through the game's helpers or straight over the message bus, and the answers are compared
 * before another frame runs, which is what proves them immediate. Time then moves on to show that
 * nothing is answered twice or left pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgSender.h"
#include "game/windows/AdRequests.h"
#include "services/ads/AdsManager.h"
#include "services/ads/ZoUtilsAds.h"
#include "support/Harness.h"

namespace {

using services::ZoUtilsAds;

// The booted game with its real ads manager and no ad network that fills: the
// game's ad requests get their answers at once and nothing waits.
class AdsInGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry pointer can still be null early in the boot, so it is tested before
        // GameCount. The ASSERT keeps a boot that stalls for 600 steps from reaching a test body.
        ASSERT_TRUE(
            h_.StepUntil([this] { return h_.Registry() != nullptr && h_.Registry()->GameCount() > 0; }, 600));
    }
    test::Harness h_;
};

TEST_F(AdsInGame, TheManagerPutsTheAdsComponentOnMainAndAsksForConsent) {
    ASSERT_NE(h_.Registry()->Find<services::AdsManager>(), nullptr);
    EXPECT_NE(h_.Root().GetComponent<ZoUtilsAds>(), nullptr);
    EXPECT_EQ(ZoUtilsAds::inst, h_.Root().GetComponent<ZoUtilsAds>());
    h_.Step(2);
    EXPECT_EQ(h_.Host().CallsOf(ZoUtilsAds::kAdsClass, "RequestConsentInfoUpdate").size(), 1u);
}

TEST_F(AdsInGame, WithNoNetworkFilledTheGamesRequestsAreAnsweredAtOnce) {
    // Within the first 10 s and after them: refused by the spacing, then with nothing loaded.
    for (double after : {0.0, 12.0}) {
        SCOPED_TRACE("after " + std::to_string(after) + " s");
        // The harness keeps running between rounds: the second one asks after 0 + 5 + 12 = 17 s.
        h_.RunFor(after);
        EXPECT_FALSE(core::MsgSender::HasVideo());
        std::vector<bool> watched;
        int goneOn = 0;
        game::ShowVideoThen([&](bool w) { watched.push_back(w); });
        game::ShowInterstitialThen([&] { ++goneOn; });
        EXPECT_EQ(watched, std::vector<bool>{false});
        EXPECT_EQ(goneOn, 1);
        h_.RunFor(5.0);
        EXPECT_EQ(watched, std::vector<bool>{false}) << "answered once";
        EXPECT_EQ(goneOn, 1);
        EXPECT_FALSE(ZoUtilsAds::HasPending());
    }
}

TEST_F(AdsInGame, TheConsentAnswerStartsTheNetworksAndTheRequestsStillAnswerAtOnce) {
    // The consent text reaches the component as a message by method name; PERSONALIZED gives state
    // 2.
    h_.HostCall("OkBack", std::string("PERSONALIZED"));
    h_.RunFor(12.0);
    ZoUtilsAds* ads = h_.Root().GetComponent<ZoUtilsAds>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->IsChildAds, 2);
    EXPECT_TRUE(ads->isLinkAdsed);
    std::vector<bool> answers;
    core::MsgSender::ShowVideo([&](bool b) { answers.push_back(b); });
    core::MsgSender::ShowInterstitial([&](bool b) { answers.push_back(b); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

}  // namespace
