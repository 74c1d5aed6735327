/*
 * Connects the ads component to the installed networks through one link per network. Start-up
 * calls become options and an Initialize call on a link's network, while the callbacks set in the
 * constructor carry start-up and revenue events back to the listener. Units are built here or
 * elsewhere and get attached through UnitMade, which records each pair of link and unit. That
 * record lets SetListener(nullptr), also run by the destructor, detach them all, so it has to
 * happen while the units are still alive.
 */
#include "services/ads/NetworkAdPlatform.h"

#include "engine/log/Log.h"
#include "services/ads/AdmobBanners.h"
#include "services/ads/AdmobFullScreenUnits.h"
#include "services/ads/ZoUtilsAds.h"

namespace services {

using NetEvent = engine::sdk::AdEvent;
using engine::sdk::AdFormat;

namespace {

// SetOption takes its values as text, so booleans travel as these two words.
const char* Flag(bool value) {
    return value ? "true" : "false";
}

MaxFormat MaxFormatOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return MaxFormat::Banner;
        case AdFormat::BigBanner:
            return MaxFormat::MRec;
        case AdFormat::Interstitial:
            return MaxFormat::Interstitial;
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            break;
    }
    // Both rewarded formats end here, so a rewarded interstitial is reported as Rewarded.
    // Returning after the switch also covers a value outside the enum.
    return MaxFormat::Rewarded;
}

// The ad unit as the second mediation network names it in its impression data.
const char* IronSourceUnitOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
        // Both banner sizes share one name, so the listener cannot tell them apart by adUnit.
        case AdFormat::BigBanner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            break;
    }
    return "rewarded_video";
}

}  // namespace

// Zero, a negative scale or NaN fails the comparison and becomes 1; a scale of 2.5 is kept.
NetworkAdPlatform::NetworkAdPlatform(float deviceScale)
    : deviceScale_(deviceScale > 0.0f ? deviceScale : 1.0f) {
    // The callbacks capture this, which is why the class cannot be copied. They read listener_
    // when the event arrives, so a listener may be set or replaced later, but an event that comes
    // while there is none is dropped and not repeated.
    links_.admob.onInitialized = [this] {
        if (listener_ != nullptr) {
            listener_->OnAdmobInitialized();
        }
    };
    links_.max.onInitialized = [this] {
        if (listener_ != nullptr) {
            listener_->OnMaxInitialized();
        }
    };
    links_.ironSource.onInitialized = [this] {
        if (listener_ != nullptr) {
            listener_->OnIronSourceInitialized();
        }
    };
    links_.max.onRevenue = [this](const NetEvent& event) { OnMaxRevenue(event); };
    links_.ironSource.onRevenue = [this](const NetEvent& event) { OnIronSourceRevenue(event); };
}

NetworkAdPlatform::~NetworkAdPlatform() {
    // If the owner has already passed nullptr, the record is empty and this detaches nothing.
    // Otherwise the units go while links_ still exists, as members are destroyed after this body.
    SetListener(nullptr);
}

void NetworkAdPlatform::SetListener(IAdEvents* listener) {
    listener_ = listener;
    // Changing to another listener keeps the units attached; only nullptr releases them.
    if (listener == nullptr) {
        for (auto& [link, unit] : attached_) {
            link->Detach(*unit);
        }
        attached_.clear();
    }
}

// The reference points into links_, so the pointers kept in attached_ stay valid as long as the
// platform lives.
AdNetworkLink& NetworkAdPlatform::LinkOf(AdNetworkId network) {
    switch (network) {
        case AdNetworkId::Max:
            return links_.max;
        case AdNetworkId::Admob:
            return links_.admob;
        case AdNetworkId::IronSource:
            break;
    }
    return links_.ironSource;
}

AdFormat NetworkAdPlatform::FormatOf(AdKind kind) {
    switch (kind) {
        case AdKind::BottomBanner:
            return AdFormat::Banner;
        case AdKind::BigBanner:
            return AdFormat::BigBanner;
        case AdKind::Interstitial:
            return AdFormat::Interstitial;
        case AdKind::Rewarded:
            return AdFormat::Rewarded;
        case AdKind::RewardedInterstitial:
            break;
    }
    return AdFormat::RewardedInterstitial;
}

// Only the row of the grid counts: 0, 1 and 2 all give Top, 4 gives Center and 7 gives Bottom.
// Values off the grid, such as -1 or 9, also give Bottom.
AdmobPosition NetworkAdPlatform::AdmobPositionOf(int32_t place) {
    if (place >= 0 && place <= 2) {
        return AdmobPosition::Top;
    }
    if (place >= 3 && place <= 5) {
        return AdmobPosition::Center;
    }
    return AdmobPosition::Bottom;
}

// --- Start-up ---

void NetworkAdPlatform::AdmobSetAppPauseOnBackground(bool pause) {
    links_.admob.Network().SetOption("pause_in_background", Flag(pause));
}

void NetworkAdPlatform::AdmobInitialize() {
    links_.admob.Network().Initialize({});
}

void NetworkAdPlatform::MaxInitialize(const MaxOptions& options) {
    // All options are set before Initialize, so the consent and age flags are already in place
    // when the network starts.
    engine::sdk::IAdNetwork& max = links_.max.Network();
    max.SetOption("verbose_logging", Flag(options.verboseLogging));
    max.SetOption("age_restricted_user", Flag(options.ageRestrictedUser));
    max.SetOption("do_not_sell", Flag(options.doNotSell));
    max.SetOption("has_user_consent", Flag(options.hasUserConsent));
    max.SetOption("creative_debugger", Flag(options.creativeDebugger));
    max.Initialize({});
}

void NetworkAdPlatform::IronSourceSetMetaData(const std::string& key, const std::string& value) {
    links_.ironSource.Network().SetOption(key, value);
}

void NetworkAdPlatform::IronSourceInit(const std::string& appKey) {
    // The only start-up call here that passes a key; the other two networks are initialized with
    // an empty argument.
    links_.ironSource.Network().Initialize(appKey);
}

void NetworkAdPlatform::IronSourceOnPause(bool paused) {
    links_.ironSource.Network().SetOption("app_paused", Flag(paused));
}

// --- Units ---

void NetworkAdPlatform::UnitMade(AdNetworkId network, AdKind kind, FullScreenUnit& unit) {
    // The unit is borrowed, not owned: its address goes into attached_, so its owner must call
    // SetListener(nullptr) before destroying it.
    AdNetworkLink& link = LinkOf(network);
    link.Attach(FormatOf(kind), unit);
    attached_.emplace_back(&link, &unit);
}

void NetworkAdPlatform::UnitMade(AdNetworkId network, AdKind kind, BannerUnit& unit) {
    AdNetworkLink& link = LinkOf(network);
    link.Attach(FormatOf(kind), unit);
    // Banners and full-screen units share one record as AdUnit pointers, so a single loop can
    // detach both kinds.
    attached_.emplace_back(&link, &unit);
}

std::unique_ptr<FullScreenUnit> NetworkAdPlatform::AdmobRewarded(std::vector<std::string> ids) {
    // The services:: prefix is needed because inside this class the bare name means the method.
    // The new unit belongs to the caller and enters attached_ only when it is handed to UnitMade.
    return std::make_unique<services::AdmobRewarded>(std::move(ids), links_.admob, ZoUtilsAds::Clock());
}

std::unique_ptr<FullScreenUnit> NetworkAdPlatform::AdmobRewardedInterstitial(std::vector<std::string> ids) {
    return std::make_unique<services::AdmobRewardedInterstitial>(std::move(ids), links_.admob,
                                                                 ZoUtilsAds::Clock());
}

std::unique_ptr<FullScreenUnit> NetworkAdPlatform::AdmobInterstitial(std::vector<std::string> ids) {
    return std::make_unique<services::AdmobInterstitial>(std::move(ids), links_.admob, ZoUtilsAds::Clock());
}

std::unique_ptr<BannerUnit> NetworkAdPlatform::AdmobBanner(int32_t position, int32_t width, bool wanted,
                                                           std::vector<std::string> ids) {
    // The grid place is reduced to a row here, while the width goes unchanged into the adaptive
    // size.
    return std::make_unique<services::AdmobBanner>(AdmobPositionOf(position),
                                                   AdmobSize::AnchoredAdaptive(width), wanted, std::move(ids),
                                                   links_.admob, ZoUtilsAds::Clock());
}

std::unique_ptr<BannerUnit> NetworkAdPlatform::AdmobBigBanner(int32_t position, bool wanted,
                                                              std::vector<std::string> ids) {
    // This banner has a fixed size, so unlike the bottom banner it takes no width.
    return std::make_unique<services::AdmobBigBanner>(AdmobPositionOf(position), AdmobSize::MediumRectangle(),
                                                      wanted, std::move(ids), links_.admob,
                                                      ZoUtilsAds::Clock());
}

// --- Paid impressions ---

void NetworkAdPlatform::OnMaxRevenue(const NetEvent& event) {
    if (listener_ == nullptr) {
        return;
    }
    // A missing value is logged and the impression is still delivered with 0, so the listener
    // hears of each one that arrives while it is set.
    if (!event.revenue) {
        engine::Log::Info("ads: Max reported a paid impression without its value (" + event.Describe() +
                          "); counted as 0");
    }
    MaxRevenue paid;
    paid.networkName = event.adNetwork;
    paid.adUnitId = event.unitId;
    paid.revenue = event.revenue.value_or(0.0);
    listener_->OnMaxRevenuePaid(MaxFormatOf(event.format), paid);
}

void NetworkAdPlatform::OnIronSourceRevenue(const NetEvent& event) {
    if (listener_ == nullptr) {
        return;
    }
    IronSourceImpression impression;
    impression.adNetwork = event.adNetwork;
    // An event without a unit id uses the network's name for both fields, so instanceName is empty
    // only if both are.
    impression.instanceName = event.unitId.empty() ? event.adNetwork : event.unitId;
    impression.adUnit = IronSourceUnitOf(event.format);
    // Passed on as it came: unlike the Max path, a missing value is not turned into 0.
    impression.revenue = event.revenue;
    // The impression is a local object, so the pointer is valid only during this call; a listener
    // that needs it later must copy it.
    listener_->OnIronSourceImpression(&impression);
}

}  // namespace services
