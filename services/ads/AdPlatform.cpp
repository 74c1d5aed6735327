/*
 * Holds the one ad platform of the run and swaps it while the ads component may be using it. One
 * owning pointer is shared by the functions here: Install replaces it, Current fills it with a
 * silent platform when empty, Peek only looks, and the reset empties it.
 */
#include "services/ads/AdPlatform.h"

#include <utility>

#include "engine/app/ResetRegistry.h"
#include "services/ads/ZoUtilsAds.h"

namespace services {

namespace {

// SDK calls that go nowhere: no network answers.
class SilentMax : public IMaxSdk {
public:
    void LoadInterstitial(const std::string& /*unitId*/) override {}
    void ShowInterstitial(const std::string& /*unitId*/) override {}
    void LoadRewardedAd(const std::string& /*unitId*/) override {}
    void ShowRewardedAd(const std::string& /*unitId*/) override {}
    void CreateBanner(const std::string& /*unitId*/, int32_t /*position*/) override {}
    void SetBannerBackgroundColor(const std::string& /*unitId*/, uint32_t /*rgba*/) override {}
    void ShowBanner(const std::string& /*unitId*/) override {}
    void HideBanner(const std::string& /*unitId*/) override {}
    void CreateMRec(const std::string& /*unitId*/, int32_t /*position*/) override {}
    void ShowMRec(const std::string& /*unitId*/) override {}
    void HideMRec(const std::string& /*unitId*/) override {}
    void UpdateMRecPosition(const std::string& /*unitId*/, int32_t /*position*/) override {}
};

// Answers that no interstitial is ready, so a caller that asks first has nothing to show.
class SilentIronSource : public IIronSourceSdk {
public:
    void LoadInterstitial() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void ShowRewardedVideo() override {}
    void LoadBanner() override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
};

// Supplies just the two SDK objects. The rest comes from the defaults in IAdPlatform, so it makes
// no Admob units and sends no events.
class NoNetworks : public IAdPlatform {
public:
    IMaxSdk& Max() override { return max_; }
    IIronSourceSdk& IronSource() override { return iron_; }

private:
    SilentMax max_;
    SilentIronSource iron_;
};

// Built on the first call, so it does not depend on the initialization order of other globals.
std::unique_ptr<IAdPlatform>& Installed() {
    static std::unique_ptr<IAdPlatform> platform;
    return platform;
}

const engine::ResetRegistry::Registration kAdPlatformReset{
    engine::ResetStage::Services, "services::AdPlatform", &AdPlatform::ResetForTests};

}  // namespace

void AdPlatform::Install(std::unique_ptr<IAdPlatform> platform) {
    // The old platform goes only after the ads component has let go of it.
    std::unique_ptr<IAdPlatform> old = std::move(Installed());
    // Installing nullptr is allowed: Current then puts a silent platform here when it is next
    // called.
    Installed() = std::move(platform);
    if (ZoUtilsAds::inst != nullptr) {
        ZoUtilsAds::inst->UsePlatform(Current());
    }
}

IAdPlatform& AdPlatform::Current() {
    auto& platform = Installed();
    if (!platform) {
        platform = std::make_unique<NoNetworks>();
    }
    return *platform;
}

IAdPlatform* AdPlatform::Peek() {
    return Installed().get();
}

// Destroys the platform without telling the ads component, so references taken from Current before
// this must not be used afterwards.
void AdPlatform::ResetForTests() {
    Installed().reset();
}

}  // namespace services
