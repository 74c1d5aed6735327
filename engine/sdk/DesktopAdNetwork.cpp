/*
 * Plays house ads on a screen shared between networks and turns what the player does into network
 * events. The constructor removes the scripted show events and starts a timer that advances the
 * base class's clock. Show opens the screen with callbacks that queue events as the ad is watched,
 * clicked or closed. Banner calls go to the base class first, then to the screen.
 */
#include "engine/sdk/DesktopAdNetwork.h"

#include "engine/log/Log.h"
#include "engine/ui/Timers.h"

namespace engine::sdk {
namespace {
constexpr float kTick = 0.1f;
constexpr float kLoadSeconds = 1.0f;
// Gives each range 1048576 numbers: the second starts there and the third at 2097152.
constexpr int32_t kHandleRange = 1 << 20;

// The networks draw on one screen, which knows banners by their handles: each
// network numbers its ads and banners in a range of its own.
int32_t HandleBase(const std::string& name) {
    if (name == AdNetworks::kMax) {
        return 0;
    }
    if (name == AdNetworks::kAdmob) {
        return kHandleRange;
    }
    if (name == AdNetworks::kIronSource) {
        return 2 * kHandleRange;
    }
    return 3 * kHandleRange;
}
}  // namespace

DesktopAdNetwork::DesktopAdNetwork(std::string name, std::shared_ptr<HouseAdScreen> screen)
    : ScriptedAdNetwork(std::move(name)), screen_(std::move(screen)) {
    // Uses name_ because the parameter was moved into the base class and no longer holds the name.
    nextHandle_ = HandleBase(name_);
    for (auto& [format, script] : scripts_) {
        script.latency = kLoadSeconds;
        script.showEvents.clear();  // the player makes them
    }
    clock_ = ui::Timers::Add(kTick, 0, [this] { Advance(kTick); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The open request's callbacks capture this, and the shared screen can outlive the network, so
    // its ad must go first. Checking showing_ spares an ad that belongs to another network.
    if (showing_) {
        screen_->Abandon();
    }
}

void DesktopAdNetwork::Show(AdFormat format, const std::string& unitId, int32_t ad) {
    Record(std::string("Show ") + AdFormatName(format) + " " + unitId + " #" + std::to_string(ad));
    Ad* shown = Showable(format, unitId, ad);
    // The screen may be occupied by another network's ad, so a loaded ad alone is not enough to
    // open it.
    if (shown == nullptr || screen_->IsOpen()) {
        Queue(AdEvent{AdEventKind::DisplayFailed,
                      format,
                      unitId,
                      ad,
                      {},
                      {},
                      shown == nullptr ? "no ad loaded" : "another ad is on screen"});
        return;
    }
    const bool rewarded = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    const bool direct = name_ == AdNetworks::kAdmob;
    HouseAdScreen::Request request;
    request.rewarded = rewarded;
    request.seconds = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    request.onWatched = [this, format, unitId, ad, rewarded, direct] {
        if (rewarded) {
            if (direct) {
                Queue(AdEvent{AdEventKind::Impression, format, unitId, ad, {}, {}, {}});
            }
            Queue(AdEvent{AdEventKind::Reward, format, unitId, ad, {}, {}, {}});
        }
    };
    request.onClosed = [this, format, unitId, ad](bool watched) {
        // Cleared first so that the destructor no longer abandons a screen this network has left.
        // Hidden is queued ahead of any self-load.
        showing_ = false;
        Log::Info("ads: " + name_ + " house ad " + AdFormatName(format) +
                  (watched ? " watched" : " skipped"));
        Queue(AdEvent{AdEventKind::Hidden, format, unitId, ad, {}, {}, {}});
        if (Script(format).selfLoading) {
            SelfLoad(format, unitId, 0.0f);
        }
    };
    request.onClicked = [this, format, unitId, ad] {
        Queue(AdEvent{AdEventKind::Clicked, format, unitId, ad, {}, {}, {}});
    };
    // Comes before the ad is marked as shown, so a screen that refuses to open does not use it up.
    if (!screen_->Open(std::move(request))) {
        Queue(
            AdEvent{AdEventKind::DisplayFailed, format, unitId, ad, {}, {}, "the house ad cannot be drawn"});
        return;
    }
    shown->shown = true;
    showing_ = true;
    // A watched rewarded ad gives Displayed, Impression, Reward, Hidden on the direct network, and
    // Displayed, Revenue, Reward, Hidden on the others.
    Queue(AdEvent{AdEventKind::Displayed, format, unitId, ad, {}, {}, {}});
    if (direct && !rewarded) {
        Queue(AdEvent{AdEventKind::Impression, format, unitId, ad, {}, {}, {}});
    }
    if (!direct) {
        Queue(AdEvent{AdEventKind::Revenue, format, unitId, ad, kHouse, 0.0, {}});
    }
}

void DesktopAdNetwork::DrawBanner(int32_t banner) {
    const Banner* b = BannerOf(banner);
    // Both flags are needed, and they can be set in either order: ShowBanner before loading draws
    // nothing yet, and OnDelivered calls here again once the banner has loaded.
    if (b == nullptr || b->destroyed || !b->shown || !b->loaded) {
        screen_->HideBanner(banner);
        return;
    }
    screen_->ShowBanner(banner, b->format, b->place);
}

void DesktopAdNetwork::ShowBanner(int32_t banner) {
    ScriptedAdNetwork::ShowBanner(banner);
    DrawBanner(banner);
}

void DesktopAdNetwork::HideBanner(int32_t banner) {
    ScriptedAdNetwork::HideBanner(banner);
    DrawBanner(banner);
}

void DesktopAdNetwork::MoveBanner(int32_t banner, int32_t place) {
    ScriptedAdNetwork::MoveBanner(banner, place);
    screen_->MoveBanner(banner, place);
}

void DesktopAdNetwork::DestroyBanner(int32_t banner) {
    ScriptedAdNetwork::DestroyBanner(banner);
    screen_->RemoveBanner(banner);
}

void DesktopAdNetwork::OnDelivered(const AdEvent& event) {
    // The ad field holds either a full-screen ad's handle or a banner's; the lookup filters out
    // the former.
    if (event.kind == AdEventKind::Loaded && BannerOf(event.ad) != nullptr) {
        DrawBanner(event.ad);
    }
}

}  // namespace engine::sdk
