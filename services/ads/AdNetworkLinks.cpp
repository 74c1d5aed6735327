/*
 * Carries the ad units' calls to an engine ad network and brings the network's events back to
 * them. Events enter through the listener set in the constructor and pass to Route, which picks a
 * unit by format; ToFullScreen or ToBanner then turns the event kind into a call on that unit. The
 * Admob link replaces this last step to pass on ad numbers, and the IronSource link replaces Route
 * to hold early rewarded availability. Max banners and Admob ads are found again through stored
 * numbers, so they must be created or loaded before they are shown.
 */
#include "services/ads/AdNetworkLinks.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "services/ads/AdmobBanners.h"
#include "services/ads/AdmobFullScreenUnits.h"

namespace services {

using engine::sdk::AdEvent;
using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;

namespace {

// Decides which of the two unit maps Route searches; a format not named here is looked up among
// the full-screen units.
bool IsBanner(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::BigBanner;
}

}  // namespace

// --- AdNetworkLink ---

AdNetworkLink::AdNetworkLink(engine::sdk::IAdNetwork& network) : network_(network) {
    // The listener captures this link's address, so the link has to stay in place until the
    // destructor clears the listener.
    network_.SetListener([this](const AdEvent& event) { Route(event); });
}

// Uses the network one last time, so the network must outlive the link. Without this, a later
// event would call into a destroyed object.
AdNetworkLink::~AdNetworkLink() {
    network_.SetListener(nullptr);
}

// Replaces a unit attached earlier for the same format. A held event is delivered inside this
// call, so the unit must be able to take its On... calls before it is attached.
void AdNetworkLink::Attach(AdFormat format, FullScreenUnit& unit) {
    fullScreen_[format] = &unit;
    auto found = unheard_.find(format);
    if (found != unheard_.end()) {
        // Copied because the erase destroys the stored event. Erasing before delivery also means
        // the event is heard once.
        AdEvent event = found->second;
        unheard_.erase(found);
        ToFullScreen(unit, event);
    }
}

// Nothing is replayed here, because the only events held back are rewarded ones.
void AdNetworkLink::Attach(AdFormat format, BannerUnit& unit) {
    banners_[format] = &unit;
}

// Matches by address, so a unit that was never attached is simply not found. The maps hold plain
// pointers that Route follows, so detach a unit before destroying it if the link lives on.
void AdNetworkLink::Detach(const AdUnit& unit) {
    std::erase_if(fullScreen_, [&](const auto& entry) { return entry.second == &unit; });
    std::erase_if(banners_, [&](const auto& entry) { return entry.second == &unit; });
}

// An id missing on either side counts as a match, which leaves the format alone to decide. With
// ids a and b, an event for b matches and one for c does not.
bool AdNetworkLink::HasId(const AdUnit& unit, const std::string& unitId) {
    return unitId.empty() || unit.ids.empty() ||
           std::find(unit.ids.begin(), unit.ids.end(), unitId) != unit.ids.end();
}

void AdNetworkLink::Route(const AdEvent& event) {
    if (event.kind == AdEventKind::Initialized) {
        if (onInitialized) {
            onInitialized();
        }
        return;
    }
    // Paid impressions bypass the units, so one whose format has no unit is still reported.
    if (event.kind == AdEventKind::Revenue) {
        if (onRevenue) {
            onRevenue(event);
        }
        return;
    }
    // Stays false both when the format has no unit and when the unit refuses the id; either way
    // the event ends in the log line below.
    bool taken = false;
    if (IsBanner(event.format)) {
        if (auto found = banners_.find(event.format); found != banners_.end()) {
            taken = ToBanner(*found->second, event);
        }
    } else if (auto found = fullScreen_.find(event.format); found != fullScreen_.end()) {
        taken = ToFullScreen(*found->second, event);
    }
    if (!taken) {
        engine::Log::Info("ads: " + network_.Name() + " event " + event.Describe() +
                          " is no unit's; dropped");
    }
}

bool AdNetworkLink::ToFullScreen(FullScreenUnit& unit, const AdEvent& event) {
    if (!HasId(unit, event.unitId)) {
        return false;
    }
    switch (event.kind) {
        case AdEventKind::Loaded:
            unit.OnLoaded();
            break;
        case AdEventKind::LoadFailed:
            unit.OnLoadFailed();
            break;
        case AdEventKind::Displayed:
            unit.OnDisplayed();
            break;
        case AdEventKind::Hidden:
            unit.OnHidden();
            break;
        case AdEventKind::DisplayFailed:
            unit.OnDisplayFailed();
            break;
        case AdEventKind::Reward:
            unit.OnReward();
            break;
        default:
            break;  // impressions and clicks change nothing here
    }
    // True even for the kinds ignored above: the event did belong to this unit, so Route must not
    // log it as dropped.
    return true;
}

// Only the two load outcomes reach a banner. Other kinds with a matching id are accepted and
// ignored.
bool AdNetworkLink::ToBanner(BannerUnit& unit, const AdEvent& event) {
    if (!HasId(unit, event.unitId)) {
        return false;
    }
    if (event.kind == AdEventKind::Loaded) {
        unit.OnLoaded();
    } else if (event.kind == AdEventKind::LoadFailed) {
        unit.OnLoadFailed();
    }
    return true;
}

// --- MaxLink ---

void MaxLink::LoadInterstitial(const std::string& unitId) {
    network_.Load(AdFormat::Interstitial, unitId);
}

void MaxLink::ShowInterstitial(const std::string& unitId) {
    // Max ads are addressed by unit id, so the ad number is 0; AdmobLink::ShowAd does the reverse.
    network_.Show(AdFormat::Interstitial, unitId, 0);
}

void MaxLink::LoadRewardedAd(const std::string& unitId) {
    network_.Load(AdFormat::Rewarded, unitId);
}

void MaxLink::ShowRewardedAd(const std::string& unitId) {
    network_.Show(AdFormat::Rewarded, unitId, 0);
}

// The key joins format and id, so one id can have a banner and a big banner side by side.
int32_t MaxLink::BannerOf(AdFormat format, const std::string& unitId) const {
    auto found = bannerViews_.find({format, unitId});
    return found != bannerViews_.end() ? found->second : 0;
}

// The mediation network loads a banner as it is created, and refreshes it by itself.
void MaxLink::Create(AdFormat format, const std::string& unitId, int32_t position) {
    // Creating again under the same key replaces the banner. Without the destroy, storing the new
    // number would lose the old one, and nothing could hide or remove that banner any more.
    if (int32_t old = BannerOf(format, unitId); old != 0) {
        network_.DestroyBanner(old);
    }
    int32_t banner = network_.CreateBanner(format, unitId, position);
    // Stored before the load, so a show or hide made from within the load call already finds the
    // banner.
    bannerViews_[{format, unitId}] = banner;
    network_.LoadBanner(banner);
}

void MaxLink::CreateBanner(const std::string& unitId, int32_t position) {
    Create(AdFormat::Banner, unitId, position);
}

// Has no effect before CreateBanner, and the colour is not remembered, so set it after creating.
void MaxLink::SetBannerBackgroundColor(const std::string& unitId, uint32_t rgba) {
    if (int32_t banner = BannerOf(AdFormat::Banner, unitId); banner != 0) {
        network_.SetBannerBackground(banner, rgba);
    }
}

// A show asked for before CreateBanner is forgotten, not carried out later.
void MaxLink::ShowBanner(const std::string& unitId) {
    if (int32_t banner = BannerOf(AdFormat::Banner, unitId); banner != 0) {
        network_.ShowBanner(banner);
    }
}

void MaxLink::HideBanner(const std::string& unitId) {
    if (int32_t banner = BannerOf(AdFormat::Banner, unitId); banner != 0) {
        network_.HideBanner(banner);
    }
}

void MaxLink::CreateMRec(const std::string& unitId, int32_t position) {
    Create(AdFormat::BigBanner, unitId, position);
}

void MaxLink::ShowMRec(const std::string& unitId) {
    if (int32_t banner = BannerOf(AdFormat::BigBanner, unitId); banner != 0) {
        network_.ShowBanner(banner);
    }
}

void MaxLink::HideMRec(const std::string& unitId) {
    if (int32_t banner = BannerOf(AdFormat::BigBanner, unitId); banner != 0) {
        network_.HideBanner(banner);
    }
}

// Without a big banner under this id the move is forgotten; a later CreateMRec goes by its own
// position argument.
void MaxLink::UpdateMRecPosition(const std::string& unitId, int32_t position) {
    if (int32_t banner = BannerOf(AdFormat::BigBanner, unitId); banner != 0) {
        network_.MoveBanner(banner, position);
    }
}

// --- AdmobLink ---

int32_t AdmobLink::PlaceOf(AdmobPosition position) {
    switch (position) {
        case AdmobPosition::Top:
            return engine::sdk::AdPlace::kTopCenter;
        case AdmobPosition::Center:
            return engine::sdk::AdPlace::kCenter;
        // Bottom shares the final return, which also covers a value outside the enum.
        case AdmobPosition::Bottom:
            break;
    }
    return engine::sdk::AdPlace::kBottomCenter;
}

int32_t AdmobLink::CreateBannerView(const std::string& unitId, AdmobSize size, AdmobPosition position) {
    // Only the medium-rectangle test is read from the size; no width is passed on to the network.
    AdFormat format = size.IsMediumRectangle() ? AdFormat::BigBanner : AdFormat::Banner;
    return network_.CreateBanner(format, unitId, PlaceOf(position));
}

void AdmobLink::SetBannerViewPosition(int32_t view, AdmobPosition position) {
    network_.MoveBanner(view, PlaceOf(position));
}

int32_t AdmobLink::LoadAd(AdmobFormat format, const std::string& unitId) {
    AdFormat f = format == AdmobFormat::Interstitial ? AdFormat::Interstitial
                 : format == AdmobFormat::Rewarded   ? AdFormat::Rewarded
                                                     : AdFormat::RewardedInterstitial;
    int32_t ad = network_.Load(f, unitId);
    // ShowAd receives just the number, so the format is kept here. If Load answers 7 for a
    // rewarded ad, ShowAd(7) finds Rewarded again.
    adFormats_[ad] = f;
    return ad;
}

void AdmobLink::ShowAd(int32_t ad) {
    auto found = adFormats_.find(ad);
    if (found == adFormats_.end()) {
        engine::Log::Warning("ads: Admob has no ad object #" + std::to_string(ad) + " to show");
        return;
    }
    network_.Show(found->second, {}, ad);
}

// Once the format is forgotten, a later ShowAd with this number ends in the warning and does not
// reach the network.
void AdmobLink::DestroyAd(int32_t ad) {
    adFormats_.erase(ad);
    network_.Destroy(ad);
}

// Hands over the ad number without comparing unit ids, leaving the unit to tell its current ad
// from an older one. The answer is true whichever ad number arrives.
bool AdmobLink::ToFullScreen(FullScreenUnit& unit, const AdEvent& event) {
    auto* admob = dynamic_cast<AdmobFullScreenUnit*>(&unit);
    // A unit of another class has no calls that take an ad number, so it gets the base handling
    // with its id check.
    if (admob == nullptr) {
        return AdNetworkLink::ToFullScreen(unit, event);
    }
    switch (event.kind) {
        case AdEventKind::Loaded:
            admob->OnAdLoaded(event.ad);
            break;
        case AdEventKind::LoadFailed:
            admob->OnAdLoadFailed(event.ad);
            break;
        case AdEventKind::Displayed:
            admob->OnAdOpened(event.ad);
            break;
        case AdEventKind::Hidden:
            admob->OnAdClosed(event.ad);
            break;
        case AdEventKind::DisplayFailed:
            admob->OnAdFailedToShow(event.ad);
            break;
        case AdEventKind::Reward:
            admob->OnAdReward(event.ad);
            break;
        case AdEventKind::Impression:
            admob->OnAdImpression(event.ad);
            break;
        case AdEventKind::Clicked:
            admob->OnAdClicked(event.ad);
            break;
        default:
            break;
    }
    return true;
}

// Works like ToFullScreen, with the banner view's number in place of the ad's.
bool AdmobLink::ToBanner(BannerUnit& unit, const AdEvent& event) {
    auto* admob = dynamic_cast<AdmobBannerUnit*>(&unit);
    if (admob == nullptr) {
        return AdNetworkLink::ToBanner(unit, event);
    }
    if (event.kind == AdEventKind::Loaded) {
        admob->OnViewLoaded(event.ad);
    } else if (event.kind == AdEventKind::LoadFailed) {
        admob->OnViewLoadFailed(event.ad);
    }
    return true;
}

// --- IronSourceLink ---

void IronSourceLink::LoadInterstitial() {
    network_.Load(AdFormat::Interstitial, {});
}

bool IronSourceLink::IsInterstitialReady() {
    return network_.IsReady(AdFormat::Interstitial, {});
}

void IronSourceLink::ShowInterstitial() {
    network_.Show(AdFormat::Interstitial, {}, 0);
}

// Has no matching load call: availability arrives by itself through Route.
void IronSourceLink::ShowRewardedVideo() {
    network_.Show(AdFormat::Rewarded, {}, 0);
}

// Creates the banner on first use, so loading and displaying may come in either order and share
// one banner.
int32_t IronSourceLink::Banner() {
    if (banner_ == 0) {
        banner_ = network_.CreateBanner(AdFormat::Banner, {}, engine::sdk::AdPlace::kBottomCenter);
    }
    return banner_;
}

void IronSourceLink::LoadBanner() {
    network_.LoadBanner(Banner());
}

// Asked before its banner loaded, the banner appears once it has.
void IronSourceLink::DisplayBanner() {
    network_.ShowBanner(Banner());
}

void IronSourceLink::HideBanner() {
    // Reads the field and not Banner(), so hiding never creates a banner.
    if (banner_ != 0) {
        network_.HideBanner(banner_);
    }
}

void IronSourceLink::DestroyBanner() {
    if (banner_ != 0) {
        network_.DestroyBanner(banner_);
        // Back to 0, so the next LoadBanner or DisplayBanner creates a new banner and does not use
        // a destroyed number.
        banner_ = 0;
    }
}

// Its rewarded videos load by themselves, maybe before the unit exists: the last
// word on their availability waits for it.
void IronSourceLink::Route(const AdEvent& event) {
    bool availability = event.kind == AdEventKind::Loaded || event.kind == AdEventKind::LoadFailed;
    if (event.format == AdFormat::Rewarded && availability && !fullScreen_.contains(AdFormat::Rewarded)) {
        // Overwrites the event held before: after Loaded and then LoadFailed, a unit attached
        // later hears only LoadFailed.
        unheard_[AdFormat::Rewarded] = event;
        return;
    }
    AdNetworkLink::Route(event);
}

}  // namespace services
