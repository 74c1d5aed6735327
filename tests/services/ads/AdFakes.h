/*
 * Stands in for the clock and the two ad networks, so that ad units can be driven without waiting
 * or showing anything. A test writes the times and the ready flag that units read, and calls
 * collects what they asked of a network, as text in order of arrival. Nothing here calls back, so
 * a test has to raise results such as a finished load itself.
 */
#pragma once

#include <string>
#include <vector>

#include "services/ads/AdNetworks.h"
#include "services/ads/AdUnit.h"

namespace services::testing {

// The clocks moved by the test: every poll is one frame of `delta` seconds.
struct ScriptedClock : services::AdClock {
    // Real and game time start apart, so a unit reading the wrong one gets a different number. No
    // method advances them; they move when a test writes them.
    double real = 100.0;
    double game = 50.0;
    float delta = 1.0f / 60.0f;
    double RealSeconds() const override { return real; }
    double GameSeconds() const override { return game; }
    float FrameDelta() const override { return delta; }
};

// An entry is the method name, the id and then any number, split by single spaces:
// CreateBanner("a", 3) records "CreateBanner a 3".
struct FakeMax : services::IMaxSdk {
    std::vector<std::string> calls;
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("ShowRewardedAd " + id); }
    void CreateBanner(const std::string& id, int32_t position) override {
        calls.push_back("CreateBanner " + id + " " + std::to_string(position));
    }
    void SetBannerBackgroundColor(const std::string& id, uint32_t rgba) override {
        // The colour is written in decimal, so 0x000000FF is recorded as 255.
        calls.push_back("SetBannerBackgroundColor " + id + " " + std::to_string(rgba));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("HideBanner " + id); }
    void CreateMRec(const std::string& id, int32_t position) override {
        calls.push_back("CreateMRec " + id + " " + std::to_string(position));
    }
    void ShowMRec(const std::string& id) override { calls.push_back("ShowMRec " + id); }
    void HideMRec(const std::string& id) override { calls.push_back("HideMRec " + id); }
    void UpdateMRecPosition(const std::string& id, int32_t position) override {
        calls.push_back("UpdateMRecPosition " + id + " " + std::to_string(position));
    }
};

struct FakeIronSource : services::IIronSourceSdk {
    std::vector<std::string> calls;
    // Set by the test alone: loading does not raise it and showing does not lower it. Asking for
    // it leaves no entry in calls.
    bool ready = false;
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() override { return ready; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
};

}  // namespace services::testing
