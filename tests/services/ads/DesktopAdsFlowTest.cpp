/*
 * Plays rewarded and interstitial ads from loading to closing over the in-process desktop
 * networks, with mouse taps on one shared house ad screen. A test attaches a unit to its network's
 * link, runs frames until an ad is loaded, calls ShowAd() and runs more frames, while Frame()
 * collects what the group's Poll() returns. Frame() moves the scripted clock and the UI by the
 * same tenth of a second, so thirty seconds of play need no real waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/input/PointerEvent.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/ui/GRoot.h"
#include "services/ads/AdFakes.h"
#include "services/ads/AdGroups.h"
#include "services/ads/AdNetworkLinks.h"
#include "services/ads/AdmobFullScreenUnits.h"

// A player on the desktop: the ad units over the desktop's networks, the house ad
// watched and closed (or skipped) with the mouse. What the ads module would hand
// to the caller is the group's result.

namespace {

using engine::sdk::AdFormat;
using engine::sdk::DesktopAdNetwork;
using engine::ui::GRoot;
using services::testing::ScriptedClock;

class DesktopAdsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        auto screen = std::make_shared<engine::sdk::HouseAdScreen>();
        // The networks share ownership of the screen, so this plain pointer holds as long as they
        // are installed.
        screen_ = screen.get();
        for (const char* name : {"Max", "Admob", "IronSource"}) {
            engine::sdk::AdNetworks::Install(std::make_unique<DesktopAdNetwork>(name, screen));
        }
        links_ = std::make_unique<services::AdNetworkLinkSet>();
    }
    void TearDown() override {
        // The links go first, while the networks they listen to are still installed.
        links_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }
    // A frame of a tenth of a second: the UI (and the networks' clock) moves, the group polls.
    void Frame(services::FullScreenMembers& group) {
        clock_.delta = 0.1f;
        clock_.real += 0.1;
        clock_.game += 0.1;
        // The UI runs before the poll, so an ad event it raises can be picked up by Poll() in the
        // same frame. A poll of -1 means nothing to report and is not stored.
        GRoot::Inst().Update(0.1f);
        if (int32_t r = group.Poll(); r != -1) {
            results_.push_back(r);
        }
    }
    void Frames(services::FullScreenMembers& group, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            Frame(group);
        }
    }
    // A tap on the ad's button, as the mouse gives it (window pixels at scale 1).
    void Tap(const char* button) {
        // A failed assertion here leaves only Tap(), not the test that called it.
        ASSERT_TRUE(screen_->IsOpen());
        auto b = screen_->AdView()->GetChildByPath(std::string("_Stage/") + button);
        ASSERT_NE(b, nullptr) << button;
        // The centre of the button goes from its own space to UI space and then to window pixels;
        // down and up at that same point make one tap.
        glm::vec2 at = GRoot::Inst().UiToScreen(b->LocalToGlobal(b->Size() / 2.0f));
        GRoot::Inst().HandlePointer({engine::PointerEvent::Type::Down, at});
        GRoot::Inst().HandlePointer({engine::PointerEvent::Type::Up, at});
    }

    ScriptedClock clock_;
    engine::sdk::HouseAdScreen* screen_ = nullptr;
    std::unique_ptr<services::AdNetworkLinkSet> links_;
    std::vector<int32_t> results_;
};

TEST_F(DesktopAdsFlow, EveryNetworksRewardedAdPaysWhenWatchedAndNotWhenSkipped) {
    enum class Net { Max, Admob, IronSource };
    for (Net net : {Net::Max, Net::Admob, Net::IronSource}) {
        for (bool watch : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(net)) + (watch ? " watched" : " skipped"));
            // The fixture lives through all six combinations, so results of the previous one must
            // not be counted.
            results_.clear();
            services::RewardedGroup group;
            if (net == Net::Max) {
                group.max = std::make_unique<services::MaxRewarded>(
                    std::vector<std::string>{"0123456789abcdef"}, links_->max, clock_);
                links_->max.Attach(AdFormat::Rewarded, *group.max);
            } else if (net == Net::Admob) {
                group.admob = std::make_unique<services::AdmobRewarded>(
                    std::vector<std::string>{"ca-app-pub-0000000000000000/0000000001"}, links_->admob,
                    clock_);
                links_->admob.Attach(AdFormat::Rewarded, *group.admob);
            } else {
                // Only the IronSource branch initialises its network here, and its unit is given
                // an empty id list.
                engine::sdk::AdNetworks::IronSource().Initialize("0123abcde");
                group.ironSource = std::make_unique<services::IronSourceRewarded>(std::vector<std::string>{},
                                                                                  links_->ironSource, clock_);
                links_->ironSource.Attach(AdFormat::Rewarded, *group.ironSource);
            }
            Frames(group, 1.5f);
            ASSERT_GT(group.BestLoadedTime(), 0);
            ASSERT_TRUE(group.ShowAd());
            Frames(group, 1.0f);
            ASSERT_TRUE(screen_->IsOpen());
            if (watch) {
                // With the second before it, about 5.5 seconds have passed since ShowAd() when the
                // close button is tapped.
                Frames(group, 4.5f);
                Tap("_CloseBtn");
            } else {
                Tap("_SkipBtn");
            }
            EXPECT_FALSE(screen_->IsOpen());
            Frames(group, 30.0f);
            // Half a minute later a watched ad has paid exactly once, and a skipped one has
            // produced no result at all rather than a failure value.
            EXPECT_EQ(results_, watch ? std::vector<int32_t>{1} : std::vector<int32_t>{});
            EXPECT_GT(group.BestLoadedTime(), 0) << "a new ad is ready";
            links_.reset();  // one link per network at a time: the old one stops listening first
            links_ = std::make_unique<services::AdNetworkLinkSet>();
        }
    }
}

TEST_F(DesktopAdsFlow, AnInterstitialEndsWhenItOpens) {
    services::InterstitialGroup group;
    group.max = std::make_unique<services::MaxInterstitial>(std::vector<std::string>{"0123456789abcdef"},
                                                            links_->max, clock_);
    links_->max.Attach(AdFormat::Interstitial, *group.max);
    Frames(group, 1.5f);
    ASSERT_TRUE(group.ShowAd());
    Frames(group, 0.2f);
    EXPECT_EQ(results_, std::vector<int32_t>{1}) << "the caller goes on as soon as the ad opened";
    EXPECT_TRUE(screen_->IsOpen());
    Frames(group, 3.0f);
    Tap("_CloseBtn");
    EXPECT_FALSE(screen_->IsOpen());
    Frames(group, 20.0f);
    // Closing the ad adds nothing: the single 1 from its opening is still the whole list.
    EXPECT_EQ(results_, std::vector<int32_t>{1});
}

}  // namespace
