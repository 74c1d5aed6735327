#pragma once

#include <string>
#include <vector>

#include "services/ads/AdNetworks.h"
#include "services/ads/AdUnit.h"

namespace services::testing {

// The clocks moved by the test: every poll is one frame of `delta` seconds.
struct ScriptedClock : services::AdClock {
    double real = 100.0;
    double game = 50.0;
    float delta = 1.0f / 60.0f;
    double RealSeconds() const override { return real; }
    double GameSeconds() const override { return game; }
    float FrameDelta() const override { return delta; }
};

struct FakeMax : services::IMaxSdk {
    std::vector<std::string> calls;
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("ShowRewardedAd " + id); }
};

struct FakeIronSource : services::IIronSourceSdk {
    std::vector<std::string> calls;
    bool ready = false;
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() override { return ready; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
};

}  // namespace services::testing
