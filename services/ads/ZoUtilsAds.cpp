/*
 * Runs ads from start-up to answer through one component that static calls reach by inst. Update
 * first tries to start AdMob and ask for consent; the consent answer starts ironSource and makes
 * the AdMob units, while MAX starts once AdMob reports ready. A show call parks one request that
 * remembers its unit, network events change that unit, and the next poll of its group carries the
 * result back to the request. Because unit pointers are compared to match results with requests,
 * the request must be gone before its unit is destroyed. Banners follow static wish flags instead
 * and take no part in requests.
 */
#include "services/ads/ZoUtilsAds.h"

#include <algorithm>
#include <utility>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/analytics/ParamAnalytics.h"
#include "services/ads/AdUnitIds.h"
#include "services/ads/AdsManager.h"
#include "services/host/SDKUtils.h"

namespace services {

namespace {

// Borrowed, not owned: whoever sets a clock or host must keep it alive until it is replaced or
// reset to null.
const AdClock* clockInUse = nullptr;
ISDKUtils* hostInUse = nullptr;

// Built during static initialisation, so the reset is registered before any component exists.
const engine::ResetRegistry::Registration kZoUtilsAdsReset{
    engine::ResetStage::Services, "services::ZoUtilsAds", &ZoUtilsAds::ResetForTests};

// Limits in seconds for OnApplicationFocus. kNoClickAway is added to the time of leaving, so the
// away test comes out negative and fails after any absence of ordinary length.
constexpr double kAwaySeconds = 20.0;
constexpr double kNoClickAway = 9999.0;
constexpr double kOpenAdSpacing = 30.0;
constexpr double kMinGameSeconds = 60.0;

// A message argument that is not text becomes an empty string, which OkBack then handles as an
// answer it doesn't know.
std::string TextOf(const engine::MessageArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
        return *s;
    }
    return {};
}

// A unit may carry several ids, and any one of them matches. A null unit holds none, so callers
// can pass an empty slot.
bool Holds(const AdUnit* unit, const std::string& id) {
    return unit != nullptr && std::find(unit->ids.begin(), unit->ids.end(), id) != unit->ids.end();
}

// Fallback name for revenue reports that come without a format. There is no default case, so a
// compiler can warn when a new format is added; the last return covers values outside the enum.
const char* MaxFormatName(MaxFormat format) {
    switch (format) {
        case MaxFormat::Banner:
            return "BANNER";
        case MaxFormat::MRec:
            return "MREC";
        case MaxFormat::Interstitial:
            return "INTER";
        case MaxFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

// Puts a new unit in its empty slot and tells the platform about it.
template <class Slot, class Unit>
void Place(IAdPlatform& platform, AdNetworkId network, AdKind kind, Slot& slot, std::unique_ptr<Unit> unit) {
    // The argument has been built by the time this runs, so callers test the slot first to avoid
    // making a unit just to drop it. A null unit leaves the slot empty, so a later start-up call
    // can try again.
    if (slot || !unit) {
        return;
    }
    slot = std::move(unit);
    // Must follow the move: the platform gets the object from the slot, as unit is null by now.
    platform.UnitMade(network, kind, *slot);
}

}  // namespace

void ZoUtilsAds::UseClock(const AdClock* clock) {
    clockInUse = clock;
}

const AdClock& ZoUtilsAds::Clock() {
    return clockInUse != nullptr ? *clockInUse : AdClock::Engine();
}

// Can be null when no host is set and SDKUtils has none, so callers check before use.
ISDKUtils* ZoUtilsAds::Host() {
    return hostInUse != nullptr ? hostInUse : SDKUtils::inst();
}

void ZoUtilsAds::UseHost(ISDKUtils* host) {
    hostInUse = host;
}

// Resets only static state. The component and its units are left alone; the destructor is what
// clears inst.
void ZoUtilsAds::ResetForTests() {
    hostInUse = nullptr;
    isTouch = false;
    BannerShowTop = false;
    BannerShowBtm = false;
    BannerShowBig = false;
    clockInUse = nullptr;
}

ZoUtilsAds::ZoUtilsAds() {
    inst = this;
}

ZoUtilsAds::~ZoUtilsAds() {
    // A newer component may have taken over inst already, and destroying the older one must not
    // clear it.
    if (inst == this) {
        inst = nullptr;
    }
    // Only the platform we listen to, and only while it still exists.
    if (platform_ != nullptr && AdPlatform::Peek() == platform_) {
        platform_->SetListener(nullptr);
    }
}

// Until this runs platform_ is null, unless UsePlatform set it, and the start-up steps return
// early. The platform is borrowed and tells its events to one listener, this component.
void ZoUtilsAds::Awake() {
    inst = this;
    platform_ = &AdPlatform::Current();
    platform_->SetListener(this);
    GetGameObject().AddMessageReceiver("OkBack", this,
                                       [this](const engine::MessageArg& arg) { OkBack(TextOf(arg)); });
}

// Giving the same platform again changes nothing, so units and a running show survive. Otherwise
// the order matters: answer the request, stop the old platform's events, and only then destroy the
// units both of them refer to.
void ZoUtilsAds::UsePlatform(IAdPlatform& platform) {
    if (platform_ == &platform) {
        return;
    }
    if (request_) {
        engine::Log::Info("ads: the ad networks changed while a request waited; it is answered false");
        CallBack(false);
    }
    if (platform_ != nullptr) {
        platform_->SetListener(nullptr);
    }
    VideoAds1.reset();
    InterAds.reset();
    InterVideoAds.reset();
    BtmAds.reset();
    BigAds.reset();
    // These counters are static and outlive the groups destroyed above, so they are set back by
    // hand.
    BottomBannerGroup::ShowBannerOrder = 0;
    BigBannerGroup::ShowBannerOrder = 0;
    // With the flag down and no wait left, LinkAds starts again on the next frame the new platform
    // is reachable. IsChildAds keeps the user's earlier choice.
    isLinkAdsed = false;
    time = 0.0f;
    maxRevenue_ = false;
    ironSourceStarted_ = false;
    platform_ = &platform;
    platform_->SetListener(this);
}

// --- Requests ---

bool ZoUtilsAds::CanLookVideo() {
    return inst != nullptr && inst->VideoAds1 && inst->VideoAds1->BestLoadedTime() > 0;
}

// Without a component this says true, where CanLookVideo and InterAdsIsLoaded say false; a request
// made then is still answered false by Show.
bool ZoUtilsAds::CanLookInterVideo() {
    if (inst == nullptr) {
        return true;
    }
    return inst->InterVideoAds && inst->InterVideoAds->IsReady();
}

bool ZoUtilsAds::InterAdsIsLoaded() {
    return inst != nullptr && inst->InterAds && inst->InterAds->IsLoaded();
}

void ZoUtilsAds::OnShowVideo(Callback action) {
    Show(Format::Video, std::move(action));
}

void ZoUtilsAds::OnShowInterVideo(Callback action) {
    Show(Format::InterVideo, std::move(action));
}

void ZoUtilsAds::OnShowInterstitial(Callback action) {
    Show(Format::Interstitial, std::move(action));
}

// The common path of the three show calls. It settles the old request, looks for a ready unit in
// the group of the format, and stores the new request before showing. The action may be null, in
// which case the show runs but nobody is told the result.
void ZoUtilsAds::Show(Format format, Callback action) {
    if (inst == nullptr) {
        // No ads component: nothing will ever answer, so answer now.
        if (action) {
            action(false);
        }
        return;
    }
    ZoUtilsAds& self = *inst;
    // A request still waiting is answered before the new one takes its place: with
    // its result when the network already gave it, else false.
    if (std::unique_ptr<Request> old = std::move(self.request_)) {
        // ClaimResult is asked before Abandon, so a reward that came in but was not polled yet
        // still pays. Only the result 1 counts as earned.
        const bool earned = old->shown != nullptr && old->shown->ClaimResult() == 1;
        if (old->shown != nullptr) {
            old->shown->Abandon();
        }
        if (old->callback) {
            engine::Log::Info(std::string("ads: a newer request answers the waiting one with ") +
                              (earned ? "true" : "false"));
            old->callback(earned);
        }
    }
    // The callback may have destroyed the component, so self may dangle here. Only its address is
    // compared, and nothing is read through it until the test has passed.
    if (inst != &self) {
        // The answer took the component away.
        if (action) {
            action(false);
        }
        return;
    }
    // Stays null when the group was never made or has nothing loaded; both cases are answered
    // false below.
    FullScreenUnit* ready = nullptr;
    switch (format) {
        case Format::Video:
            ready = self.VideoAds1 ? self.VideoAds1->ReadyUnit() : nullptr;
            break;
        case Format::Interstitial:
            ready = self.InterAds ? self.InterAds->ReadyUnit() : nullptr;
            break;
        case Format::InterVideo:
            ready = self.InterVideoAds ? self.InterVideoAds->ReadyUnit() : nullptr;
            break;
    }
    if (ready == nullptr) {
        if (action) {
            action(false);
        }
        return;
    }
    // The request knows its unit before the show: a network may answer inside it.
    auto request = std::make_unique<Request>();
    request->callback = std::move(action);
    request->format = format;
    request->shown = ready;
    self.request_ = std::move(request);
    // Clears the mark left by an earlier show of the same unit. Otherwise CheckRewardedEnd could
    // take the new show for one that is already over.
    ready->showOver = false;
    ready->Show();
}

void ZoUtilsAds::CallBack(bool status) {
    if (inst == nullptr || !inst->request_) {
        return;
    }
    // The request leaves request_ before its callback runs, so the callback can ask for another ad
    // at once without that new request being answered or erased here.
    std::unique_ptr<Request> request = std::move(inst->request_);
    if (request->callback) {
        request->callback(status);
    }
}

// A request made with a null action doesn't count, although it still occupies request_ and lets
// show events through Route.
bool ZoUtilsAds::HasPending() {
    return inst != nullptr && inst->request_ && inst->request_->callback;
}

void ZoUtilsAds::Deliver(FullScreenUnit* from, int32_t result) {
    // Compares pointers, so a result from a unit other than the one on show can't answer this
    // request. Results other than 1 answer false.
    if (request_ && request_->shown == from) {
        CallBack(result == 1);
        return;
    }
    engine::Log::Info("ads: a result no request waits for is dropped (" + std::to_string(result) + ")");
}

// Called every frame once consent is known. The first call after the ad closes only notes the
// time; later calls measure from it. If that was at 100.0, the request is answered false on the
// first frame at or after 102.0, unless a reward came before.
void ZoUtilsAds::CheckRewardedEnd() {
    // Interstitials have no reward to wait for; their answer comes from the poll alone.
    if (!request_ || request_->shown == nullptr || request_->format == Format::Interstitial) {
        return;
    }
    FullScreenUnit& unit = *request_->shown;
    if (!unit.showOver || unit.state == AdState::SHOW) {
        return;
    }
    const double now = Clock().RealSeconds();
    if (request_->endedAt < 0.0) {
        request_->endedAt = now;
        return;
    }
    if (now - request_->endedAt >= kRewardGraceSeconds) {
        engine::Log::Info("ads: the rewarded ad closed without its reward");
        CallBack(false);
    }
}

// --- Banners ---

void ZoUtilsAds::OnShowTopBanner() {
    BannerShowTop = true;
}

void ZoUtilsAds::TopBannerDestory() {
    BannerShowTop = false;
}

// The wish is recorded even when no group exists yet, because units made at start-up are given
// this flag as their first state.
void ZoUtilsAds::OnShowBannerBtm() {
    BannerShowBtm = true;
    if (inst != nullptr && inst->BtmAds) {
        inst->BtmAds->RequestBanner();
    }
}

void ZoUtilsAds::BtmBannerDestory() {
    BannerShowBtm = false;
    if (inst != nullptr && inst->BtmAds) {
        inst->BtmAds->HideBanner();
    }
}

void ZoUtilsAds::OnShowBigBanner(int32_t position) {
    BannerShowBig = true;
    if (inst != nullptr && inst->BigAds) {
        // The position is set before the request, so that the banner is asked for at the new
        // place.
        inst->BigAds->SetPosition(position);
        inst->BigAds->RequestBanner();
    }
}

void ZoUtilsAds::BigBannerDestory() {
    BannerShowBig = false;
    if (inst != nullptr && inst->BigAds) {
        inst->BigAds->HideBanner();
    }
}

// --- Every frame ---

void ZoUtilsAds::Update() {
    LinkAds();
    if (IsChildAds == 0) {
        return;
    }
    FullScreenUnit* from = nullptr;
    if (VideoAds1) {
        // Poll gives -1 when there is no news; any other value is a result, and from then names
        // the unit it came from. The three groups are polled separately, so one group's result
        // doesn't hold back the others.
        if (int32_t r = VideoAds1->Poll(from); r != -1) {
            Deliver(from, r);
        }
    }
    if (InterAds) {
        if (int32_t r = InterAds->Poll(from); r != -1) {
            Deliver(from, r);
        }
    }
    if (InterVideoAds) {
        if (int32_t r = InterVideoAds->Poll(from); r != -1) {
            Deliver(from, r);
        }
    }
    if (BtmAds) {
        BtmAds->Poll();
    }
    if (BigAds) {
        BigAds->Poll();
    }
    // Runs after the polls, so a reward that arrives in the very frame the grace ends is paid
    // before the request could be answered false.
    CheckRewardedEnd();
}

// Repeats the AdMob start and the consent question until InitAds raises isLinkAdsed. The countdown
// runs only while the platform is reachable. As time begins at 0, the first reachable frame with a
// positive delta drops below zero and tries at once; after that each try waits 15 seconds.
void ZoUtilsAds::LinkAds() {
    if (isLinkAdsed || platform_ == nullptr || !platform_->IsReachable()) {
        return;
    }
    time -= Clock().FrameDelta();
    if (time >= 0.0f) {
        return;
    }
    time = kLinkRetrySeconds;
    platform_->AdmobSetAppPauseOnBackground(true);
    platform_->AdmobInitialize();
    RequestConsent();
}

// Sends the question to the host and doesn't wait; the answer arrives later as the "OkBack"
// message.
void ZoUtilsAds::RequestConsent() {
    engine::sdk::HostCall call;
    call.className = kAdsClass;
    call.method = "RequestConsentInfoUpdate";
    call.args = {AdUnitIds::Current().publisherId, engine::sdk::Activity{}, true, core::AppParam::PrivacyURL};
    engine::sdk::Host::Channel().Call(call);
}

// An unknown answer never overwrites an earlier choice. InitAds is called after any answer, but
// its own flag lets it work once, so later answers change only IsChildAds.
void ZoUtilsAds::OkBack(std::string_view status) {
    if (status == "NON_PERSONALIZED") {
        IsChildAds = 1;
    } else if (status == "PERSONALIZED") {
        IsChildAds = 2;
    } else if (IsChildAds == 0) {
        engine::Log::Warning("ads: the consent answer \"" + std::string(status) +
                             "\" is not one the app knows; still waiting for one");
    }
    InitAds();
}

// Runs once per platform. Groups and slots are still tested, because a start-up event of MAX or
// ironSource may have made some of them already. An empty id means that the unit is not made.
void ZoUtilsAds::InitAds() {
    if (isLinkAdsed || platform_ == nullptr) {
        return;
    }
    isLinkAdsed = true;
    IAdPlatform& p = *platform_;
    const AdUnitIds& ids = AdUnitIds::Current();
    // The metadata goes in before IronSourceInit so that it is in place when the SDK starts.
    p.IronSourceSetMetaData("Pangle_COPPA", "0");
    p.IronSourceSetMetaData("InMobi_AgeRestricted", "false");
    p.IronSourceSetMetaData("Mintegral_COPPA", "false");
    // Set before the call, so an impression reported from inside it would already be logged.
    ironSourceStarted_ = true;
    p.IronSourceInit(ids.ironSourceAppKey);

    if (!VideoAds1) {
        VideoAds1 = std::make_unique<RewardedGroup>();
    }
    if (!ids.admobRewarded.empty() && !VideoAds1->admob) {
        Place(p, AdNetworkId::Admob, AdKind::Rewarded, VideoAds1->admob, p.AdmobRewarded(ids.admobRewarded));
    }
    if (!ids.admobRewardedInterstitial.empty()) {
        if (!InterVideoAds) {
            InterVideoAds = std::make_unique<RewardedInterstitialGroup>();
        }
        if (!InterVideoAds->admob) {
            Place(p, AdNetworkId::Admob, AdKind::RewardedInterstitial, InterVideoAds->admob,
                  p.AdmobRewardedInterstitial(ids.admobRewardedInterstitial));
        }
    }
    if (!InterAds) {
        InterAds = std::make_unique<InterstitialGroup>();
    }
    if (!ids.admobInterstitial.empty() && !InterAds->admob) {
        Place(p, AdNetworkId::Admob, AdKind::Interstitial, InterAds->admob,
              p.AdmobInterstitial(ids.admobInterstitial));
    }
    if (!BtmAds) {
        BtmAds = std::make_unique<BottomBannerGroup>();
    }
    if (!ids.admobBanner.empty() && !BtmAds->admob) {
        const glm::vec4 safe = engine::Screen::SafeArea();
        // The banner width is the safe area in device-independent units, or the full screen when
        // the safe area has no width. With 1080 pixels and a scale of 2.625 it is 1080 / 2.625 =
        // 411.4, cut to 411. A scale of zero or less counts as 1, which also avoids dividing by
        // zero.
        const float width = safe.z > 0.0f ? safe.z : static_cast<float>(engine::Screen::Width());
        const float scale = p.AdmobDeviceScale() > 0.0f ? p.AdmobDeviceScale() : 1.0f;
        Place(p, AdNetworkId::Admob, AdKind::BottomBanner, BtmAds->admob,
              p.AdmobBanner(kAdBottomCenter, static_cast<int32_t>(width / scale), BannerShowBtm,
                            ids.admobBanner));
    }
    if (!BigAds) {
        BigAds = std::make_unique<BigBannerGroup>();
    }
    if (!ids.admobBigBanner.empty() && !BigAds->admob) {
        Place(p, AdNetworkId::Admob, AdKind::BigBanner, BigAds->admob,
              p.AdmobBigBanner(kAdTopCenter, BannerShowBig, ids.admobBigBanner));
    }
}

// --- The networks' start-up ---

void ZoUtilsAds::OnAdmobInitialized() {
    if (platform_ != nullptr) {
        platform_->MaxInitialize(MaxOptions{});
    }
}

// A network that reports its start-up twice gets no second set of units: the
// first ones live as long as the component.
void ZoUtilsAds::OnMaxInitialized() {
    if (platform_ == nullptr) {
        return;
    }
    // Opens the gate for OnMaxRevenuePaid; UsePlatform closes it again until the new platform's
    // MAX has started.
    maxRevenue_ = true;
    IMaxSdk& max = platform_->Max();
    const AdUnitIds& ids = AdUnitIds::Current();
    const AdClock& clock = Clock();
    // MAX may be ready before the consent answer has come, so the groups may not exist yet.
    // InitAds later keeps whatever is made here.
    if (!VideoAds1) {
        VideoAds1 = std::make_unique<RewardedGroup>();
    }
    if (!ids.maxRewarded.empty() && !VideoAds1->max) {
        Place(*platform_, AdNetworkId::Max, AdKind::Rewarded, VideoAds1->max,
              std::make_unique<MaxRewarded>(ids.maxRewarded, max, clock));
    }
    if (!InterAds) {
        InterAds = std::make_unique<InterstitialGroup>();
    }
    if (!ids.maxInterstitial.empty() && !InterAds->max) {
        Place(*platform_, AdNetworkId::Max, AdKind::Interstitial, InterAds->max,
              std::make_unique<MaxInterstitial>(ids.maxInterstitial, max, clock));
    }
    if (!BtmAds) {
        BtmAds = std::make_unique<BottomBannerGroup>();
    }
    if (!ids.maxBanner.empty() && !BtmAds->max) {
        Place(*platform_, AdNetworkId::Max, AdKind::BottomBanner, BtmAds->max,
              std::make_unique<MaxBanner>(kAdBottomCenter, BannerShowBtm, ids.maxBanner, max, clock));
    }
    if (!BigAds) {
        BigAds = std::make_unique<BigBannerGroup>();
    }
    if (!ids.maxBigBanner.empty() && !BigAds->max) {
        Place(*platform_, AdNetworkId::Max, AdKind::BigBanner, BigAds->max,
              std::make_unique<MaxBigBanner>(kAdTopCenter, BannerShowBig, ids.maxBigBanner, max, clock));
    }
}

// Fills the ironSource slots of three groups; the big banner has none. The banner unit takes the
// present wish, so a window that asked early isn't forgotten.
void ZoUtilsAds::OnIronSourceInitialized() {
    if (platform_ == nullptr) {
        return;
    }
    IIronSourceSdk& iron = platform_->IronSource();
    const AdUnitIds& ids = AdUnitIds::Current();
    const AdClock& clock = Clock();
    if (!BtmAds) {
        BtmAds = std::make_unique<BottomBannerGroup>();
    }
    if (!BtmAds->ironSource) {
        Place(*platform_, AdNetworkId::IronSource, AdKind::BottomBanner, BtmAds->ironSource,
              std::make_unique<IronSourceBanner>(ids.ironSourceBanner, BannerShowBtm, iron, clock));
    }
    if (!InterAds) {
        InterAds = std::make_unique<InterstitialGroup>();
    }
    if (!InterAds->ironSource) {
        Place(*platform_, AdNetworkId::IronSource, AdKind::Interstitial, InterAds->ironSource,
              std::make_unique<IronSourceInterstitial>(ids.ironSourceInterstitial, iron, clock));
    }
    if (!VideoAds1) {
        VideoAds1 = std::make_unique<RewardedGroup>();
    }
    if (!VideoAds1->ironSource) {
        Place(*platform_, AdNetworkId::IronSource, AdKind::Rewarded, VideoAds1->ironSource,
              std::make_unique<IronSourceRewarded>(ids.ironSourceRewarded, iron, clock));
    }
}

// --- The networks' events ---

void ZoUtilsAds::Route(FullScreenUnit* unit, AdEvent event) {
    if (unit == nullptr) {
        return;
    }
    // What a network says about a show goes only to the unit whose show a request
    // waits for: a late or repeated event of an earlier show must not end, or pay,
    // the next one.
    const bool loadEvent = event == AdEvent::Loaded || event == AdEvent::LoadFailed;
    if (!loadEvent && (inst == nullptr || !inst->request_ || inst->request_->shown != unit)) {
        engine::Log::Info("ads: a show event for no waiting request is dropped");
        return;
    }
    switch (event) {
        case AdEvent::Loaded:
            unit->OnLoaded();
            break;
        case AdEvent::LoadFailed:
            unit->OnLoadFailed();
            break;
        case AdEvent::Displayed:
            unit->OnDisplayed();
            break;
        case AdEvent::Hidden:
            unit->OnHidden();
            break;
        case AdEvent::DisplayFailed:
            unit->OnDisplayFailed();
            break;
        case AdEvent::Reward:
            unit->OnReward();
            break;
    }
}

// Banners have no request to match, and only load events matter to them; the others are ignored.
void ZoUtilsAds::Route(BannerUnit* unit, AdEvent event) {
    if (unit == nullptr) {
        return;
    }
    if (event == AdEvent::Loaded) {
        unit->OnLoaded();
    } else if (event == AdEvent::LoadFailed) {
        unit->OnLoadFailed();
    }
}

// The format picks the group and the id must belong to its MAX unit, so events for ids this
// component doesn't use are dropped.
void ZoUtilsAds::OnMaxEvent(MaxFormat format, AdEvent event, const std::string& unitId) {
    switch (format) {
        case MaxFormat::Banner:
            if (BtmAds && Holds(BtmAds->max.get(), unitId)) {
                Route(BtmAds->max.get(), event);
            }
            return;
        case MaxFormat::MRec:
            if (BigAds && Holds(BigAds->max.get(), unitId)) {
                Route(BigAds->max.get(), event);
            }
            return;
        case MaxFormat::Interstitial:
            if (InterAds && Holds(InterAds->max.get(), unitId)) {
                Route(InterAds->max.get(), event);
            }
            return;
        case MaxFormat::Rewarded:
            if (VideoAds1 && Holds(VideoAds1->max.get(), unitId)) {
                Route(VideoAds1->max.get(), event);
            }
            return;
    }
}

// These events carry no id, so the format alone picks the unit. Route ignores a slot that is still
// empty.
void ZoUtilsAds::OnIronSourceEvent(IronSourceFormat format, AdEvent event) {
    switch (format) {
        case IronSourceFormat::Banner:
            if (BtmAds) {
                Route(BtmAds->ironSource.get(), event);
            }
            return;
        case IronSourceFormat::Interstitial:
            if (InterAds) {
                Route(InterAds->ironSource.get(), event);
            }
            return;
        case IronSourceFormat::Rewarded:
            if (VideoAds1) {
                Route(VideoAds1->ironSource.get(), event);
            }
            return;
    }
}

// --- Revenue ---

void ZoUtilsAds::LogImpression(const std::string& platform, const std::string& source,
                               const std::string& unit, const std::string& format, double value) {
    engine::Log::Info("ads: ad_impression " + platform + " " + source + " " + unit + " " + format + " " +
                      std::to_string(value) + " USD");
    engine::ParamAnalytics::LogEvent("ad_impression", {{"ad_platform", platform},
                                                       {"ad_source", source},
                                                       {"ad_unit_name", unit},
                                                       {"ad_format", format},
                                                       {"value", value},
                                                       {"currency", std::string("USD")}});
}

void ZoUtilsAds::OnMaxRevenuePaid(MaxFormat format, const MaxRevenue& paid) {
    if (!maxRevenue_) {
        return;
    }
    const std::string adFormat = paid.adFormat.empty() ? MaxFormatName(format) : paid.adFormat;
    LogImpression("AppLovin", paid.networkName, paid.adUnitId, adFormat, paid.revenue);
}

void ZoUtilsAds::OnIronSourceImpression(const IronSourceImpression* impression) {
    // A missing revenue is skipped, but a revenue of zero that is present is still reported.
    if (!ironSourceStarted_ || impression == nullptr || !impression->revenue) {
        return;
    }
    LogImpression("ironSource", impression->adNetwork, impression->instanceName, impression->adUnit,
                  *impression->revenue);
}

// --- Focus ---

void ZoUtilsAds::OnApplicationPause(bool paused) {
    if (platform_ != nullptr) {
        platform_->IronSourceOnPause(paused);
    }
}

// Leaving records when and whether the user had touched the UI; returning decides between an
// interstitial, an open-app ad and nothing.
void ZoUtilsAds::OnApplicationFocus(bool hasFocus) {
    const double now = Clock().RealSeconds();
    ISDKUtils* host = Host();
    if (!hasFocus) {
        // Leaving at 100 after a touch stores 100, so a return at 125 counts as 25 seconds away.
        // Without a touch it stores 10099 and the same return gives -9974, which fails the test.
        t = isTouch ? now : now + kNoClickAway;
        if (host != nullptr) {
            host->SetBadger(1);
        }
        // Each touch counts for one departure only; the next one needs a new touch.
        isTouch = false;
        return;
    }
    // Coming back from an ad that still owes its answer does nothing.
    if (inst != this || HasPending()) {
        return;
    }
    const bool openAd = host != nullptr && host->IsOpenAdAvailable();
    // As other_t lies 30 seconds ahead of the last open-app ad noted below, that ad blocks this
    // branch for 50 seconds in all.
    if (now - t > kAwaySeconds && now - other_t > kAwaySeconds && Clock().GameSeconds() > kMinGameSeconds) {
        AdsManager::AdsWatchedCount = 0;
        // Without an open-app ad the interstitial is requested even if none is loaded; Show then
        // finds no unit and ends quietly, as there is no callback. In the other branch openAd is
        // true, which also proves host is not null.
        if (InterAdsIsLoaded() || !openAd) {
            OnShowInterstitial(nullptr);
        } else {
            host->ShowOpenAd();
            core::MsgSender::UmengLog("OpenAd", "插页过期了，播放开屏");
        }
        return;
    }
    if (openAd) {
        host->ShowOpenAd();
        other_t = now + kOpenAdSpacing;
    }
}

}  // namespace services
