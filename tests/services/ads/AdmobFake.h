#pragma once

#include <string>
#include <vector>

#include "services/ads/AdmobSdk.h"

namespace services::testing {

// The direct network's SDK as the units call it: every call recorded, handles
// counted from 1.
struct FakeAdmob : services::IAdmobSdk {
    std::vector<std::string> calls;
    // The last handle given out, shared by banner views and full-screen ads, so a test can use it
    // to answer the latest load.
    int32_t next = 0;

    static const char* PositionName(AdmobPosition p) {
        return p == AdmobPosition::Top ? "top" : (p == AdmobPosition::Center ? "center" : "bottom");
    }
    static const char* FormatName(AdmobFormat f) {
        return f == AdmobFormat::Interstitial
                   ? "interstitial"
                   : (f == AdmobFormat::Rewarded ? "rewarded" : "rewarded_interstitial");
    }
    int32_t CreateBannerView(const std::string& id, AdmobSize size, AdmobPosition position) override {
        // Counting up before use makes the first handle 1 and leaves 0 free to mean no object.
        ++next;
        calls.push_back("CreateBannerView " + id + " " + std::to_string(size.width) + "x" +
                        std::to_string(size.height) + " " + PositionName(position) + " #" +
                        std::to_string(next));
        return next;
    }
    void LoadBannerView(int32_t view) override { calls.push_back("LoadBannerView #" + std::to_string(view)); }
    void ShowBannerView(int32_t view) override { calls.push_back("ShowBannerView #" + std::to_string(view)); }
    void HideBannerView(int32_t view) override { calls.push_back("HideBannerView #" + std::to_string(view)); }
    void SetBannerViewPosition(int32_t view, AdmobPosition position) override {
        calls.push_back("SetBannerViewPosition #" + std::to_string(view) + " " + PositionName(position));
    }
    void DestroyBannerView(int32_t view) override {
        calls.push_back("DestroyBannerView #" + std::to_string(view));
    }
    int32_t LoadAd(AdmobFormat format, const std::string& id) override {
        // The same counter as for views: an ad loaded after view 1 becomes 2.
        ++next;
        calls.push_back(std::string("LoadAd ") + FormatName(format) + " " + id + " #" + std::to_string(next));
        return next;
    }
    void ShowAd(int32_t ad) override { calls.push_back("ShowAd #" + std::to_string(ad)); }
    void DestroyAd(int32_t ad) override { calls.push_back("DestroyAd #" + std::to_string(ad)); }
};

}  // namespace services::testing
