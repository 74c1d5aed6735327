/*
 * Answers ad calls from per-format scripts on a clock moved by Advance. A call notes itself in the
 * call log, updates the entry of its ad or banner and may put events in one queue; Advance later
 * takes out those that are due and passes them to Deliver, which updates the entry and then tells
 * the listener. An ad can be shown only once its Loaded event has been delivered, so a test loads,
 * advances past the latency and then shows. Ads and banners take handles from one counter, which
 * lets one set of destroyed handles serve both.
 */
#include "engine/sdk/ScriptedAdNetwork.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine::sdk {

// Compares name_ and not name, because the parameter has already been moved from. What is set here
// is only a starting point that a test can change through Script.
ScriptedAdNetwork::ScriptedAdNetwork(std::string name) : name_(std::move(name)) {
    // The orders the networks send: the direct network records an impression after
    // opening; a rewarded ad pays before it closes.
    const bool direct = name_ == AdNetworks::kAdmob;
    using K = AdEventKind;
    std::vector<K> interstitial = direct ? std::vector<K>{K::Displayed, K::Impression, K::Hidden}
                                         : std::vector<K>{K::Displayed, K::Hidden};
    std::vector<K> rewarded = direct ? std::vector<K>{K::Displayed, K::Impression, K::Reward, K::Hidden}
                                     : std::vector<K>{K::Displayed, K::Reward, K::Hidden};
    scripts_[AdFormat::Banner] = {};
    scripts_[AdFormat::BigBanner] = {};
    scripts_[AdFormat::Interstitial].showEvents = interstitial;
    scripts_[AdFormat::Rewarded].showEvents = rewarded;
    scripts_[AdFormat::RewardedInterstitial].showEvents = rewarded;
    // The second mediation network keeps a rewarded video ready on its own.
    scripts_[AdFormat::Rewarded].selfLoading = name_ == AdNetworks::kIronSource;
}

void ScriptedAdNetwork::SetOption(const std::string& key, const std::string& value) {
    Record("SetOption " + key + "=" + value);
    options_[key] = value;
}

// Initialized is queued before the self-loading formats start, so it comes first when both fall
// due together, but a load latency shorter than initLatency puts the load's answer ahead. Even a
// latency of 0 needs a call to Advance.
void ScriptedAdNetwork::Initialize(const std::string& appKey) {
    Record("Initialize " + appKey);
    if (initLatency) {
        Queue(AdEvent{AdEventKind::Initialized, AdFormat::Interstitial, {}, 0, {}, {}, {}}, *initLatency);
    }
    for (auto& [format, script] : scripts_) {
        if (script.selfLoading) {
            SelfLoad(format, {}, 0.0f);
        }
    }
}

// Settles the outcome when the load is made, not when the answer falls due: changing the script
// afterwards does not alter an answer already queued. A stalled load returns before failNext is
// touched, so it uses up none of the scripted failures.
void ScriptedAdNetwork::Answer(AdFormat format, const std::string& unitId, int32_t ad) {
    FormatScript& script = Script(format);
    if (script.stall) {
        return;
    }
    bool fills = script.fill;
    // With fill true and failNext 2, the next two loads give LoadFailed and the third gives
    // Loaded.
    if (script.failNext > 0) {
        --script.failNext;
        fills = false;
    }
    AdEvent event{fills ? AdEventKind::Loaded : AdEventKind::LoadFailed, format, unitId, ad, {}, {}, {}};
    if (!fills) {
        event.error = "no fill";
    }
    Queue(event, script.latency);
}

// The handle is returned at once, while the entry stays unloaded until Deliver sees its Loaded
// event. Handles start at 1, which leaves 0 for events that concern no ad.
int32_t ScriptedAdNetwork::Load(AdFormat format, const std::string& unitId) {
    int32_t ad = ++nextHandle_;
    Record(std::string("Load ") + AdFormatName(format) + " " + unitId + " #" + std::to_string(ad));
    ads_[ad] = Ad{format, unitId, false, false};
    Answer(format, unitId, ad);
    return ad;
}

ScriptedAdNetwork::Ad* ScriptedAdNetwork::AdOf(int32_t ad) {
    auto found = ads_.find(ad);
    return found != ads_.end() && !destroyed_.contains(ad) ? &found->second : nullptr;
}

// An ad counts from the delivery of its Loaded event until Show takes it or it is destroyed. Each
// ad can be shown once.
bool ScriptedAdNetwork::IsReady(AdFormat format, const std::string& unitId) {
    for (const auto& [handle, ad] : ads_) {
        if (ad.format == format && ad.unitId == unitId && ad.loaded && !ad.shown &&
            !destroyed_.contains(handle)) {
            return true;
        }
    }
    return false;
}

// Prefers the ad with the given handle, then falls back to the lowest handle that fits the format
// and unit id. The fallback writes its handle into ad, so that the events of the show name the ad
// really presented.
ScriptedAdNetwork::Ad* ScriptedAdNetwork::Showable(AdFormat format, const std::string& unitId, int32_t& ad) {
    Ad* shown = AdOf(ad);
    if (shown != nullptr && shown->loaded && !shown->shown) {
        return shown;
    }
    // The mediation networks show the ad loaded for the unit id.
    for (auto& [handle, candidate] : ads_) {
        if (candidate.format == format && candidate.unitId == unitId && candidate.loaded &&
            !candidate.shown && !destroyed_.contains(handle)) {
            ad = handle;
            return &candidate;
        }
    }
    return nullptr;
}

void ScriptedAdNetwork::Show(AdFormat format, const std::string& unitId, int32_t ad) {
    Record(std::string("Show ") + AdFormatName(format) + " " + unitId + " #" + std::to_string(ad));
    Ad* shown = Showable(format, unitId, ad);
    if (shown == nullptr) {
        Queue(AdEvent{AdEventKind::DisplayFailed, format, unitId, ad, {}, {}, "no ad loaded"});
        return;
    }
    // Marked here and not when Displayed is delivered, so a second Show before the next Advance
    // cannot take the same ad.
    shown->shown = true;
    const FormatScript& script = Script(format);
    float at = 0.0f;
    bool revenueSent = false;
    for (AdEventKind kind : script.showEvents) {
        // The times add up: with eventGap 0.5, Displayed, Reward and Hidden fall due 0.5, 1.0 and
        // 1.5 seconds after the show. With a gap of 0 they share one due time and keep the
        // script's order through their queue numbers.
        at += script.eventGap;
        Queue(AdEvent{kind, format, unitId, ad, {}, {}, {}}, at);
        if (kind == AdEventKind::Displayed && script.revenue && !revenueSent) {
            revenueSent = true;
            Queue(AdEvent{AdEventKind::Revenue, format, unitId, ad, name_ + "Network", script.revenue, {}},
                  at);
        }
    }
    // Here at is the time of the last show event, so the next ad's latency starts after it: a last
    // event at 1.5 and a latency of 0.5 put the answer at 2.0.
    if (script.selfLoading) {
        SelfLoad(format, unitId, at);
    }
}

// Makes an entry as Load does, but records no call, since the game did not ask for it. Answer
// reads its delay from the script, so the latency is raised for that one call and put back
// afterwards; otherwise later loads would inherit the longer wait.
void ScriptedAdNetwork::SelfLoad(AdFormat format, const std::string& unitId, float delay) {
    int32_t next = ++nextHandle_;
    ads_[next] = Ad{format, unitId, false, false};
    FormatScript& script = Script(format);
    float latency = script.latency;
    script.latency = delay + latency;
    Answer(format, unitId, next);
    script.latency = latency;
}

// The entry stays in ads_ and events already queued stay in the queue, still counted by
// PendingEvents. The handle in destroyed_ is what hides the ad from later shows and makes Deliver
// drop its events.
void ScriptedAdNetwork::Destroy(int32_t ad) {
    Record("Destroy #" + std::to_string(ad));
    destroyed_.insert(ad);
}

int32_t ScriptedAdNetwork::CreateBanner(AdFormat format, const std::string& unitId, int32_t place) {
    int32_t banner = ++nextHandle_;
    Record(std::string("CreateBanner ") + AdFormatName(format) + " " + unitId + " at " +
           std::to_string(place) + " #" + std::to_string(banner));
    banners_[banner] = Banner{format, unitId, place, false, false, false, 0};
    return banner;
}

const ScriptedAdNetwork::Banner* ScriptedAdNetwork::BannerOf(int32_t banner) const {
    auto found = banners_.find(banner);
    return found != banners_.end() ? &found->second : nullptr;
}

// Answers under the banner's own handle, so a banner can be loaded again and again without a new
// one. An unknown or destroyed banner gets a warning and no event, not even LoadFailed.
void ScriptedAdNetwork::LoadBanner(int32_t banner) {
    Record("LoadBanner #" + std::to_string(banner));
    auto found = banners_.find(banner);
    if (found == banners_.end() || found->second.destroyed) {
        Log::Warning("ads (scripted " + name_ + "): load of an unknown banner #" + std::to_string(banner));
        return;
    }
    Answer(found->second.format, found->second.unitId, banner);
}

void ScriptedAdNetwork::ShowBanner(int32_t banner) {
    Record("ShowBanner #" + std::to_string(banner));
    if (auto found = banners_.find(banner); found != banners_.end()) {
        found->second.shown = true;
    }
}

void ScriptedAdNetwork::HideBanner(int32_t banner) {
    Record("HideBanner #" + std::to_string(banner));
    if (auto found = banners_.find(banner); found != banners_.end()) {
        found->second.shown = false;
    }
}

void ScriptedAdNetwork::MoveBanner(int32_t banner, int32_t place) {
    Record("MoveBanner #" + std::to_string(banner) + " to " + std::to_string(place));
    if (auto found = banners_.find(banner); found != banners_.end()) {
        found->second.place = place;
    }
}

void ScriptedAdNetwork::SetBannerBackground(int32_t banner, uint32_t rgba) {
    Record("SetBannerBackground #" + std::to_string(banner) + " " + std::to_string(rgba));
    if (auto found = banners_.find(banner); found != banners_.end()) {
        found->second.background = rgba;
    }
}

// The entry is kept and flagged, so a test can still look at the banner through BannerOf after its
// end.
void ScriptedAdNetwork::DestroyBanner(int32_t banner) {
    Record("DestroyBanner #" + std::to_string(banner));
    if (auto found = banners_.find(banner); found != banners_.end()) {
        found->second.destroyed = true;
        found->second.shown = false;
    }
    destroyed_.insert(banner);
}

// A negative delay counts as 0. The growing order number separates events with the same due time,
// first queued first.
void ScriptedAdNetwork::Queue(const AdEvent& event, float delay) {
    queue_.push_back(Pending{now_ + std::max(0.0f, delay), order_++, event});
}

// The entry is marked loaded before OnDelivered and the listener run, so a listener that calls
// IsReady or Show on Loaded already finds the ad.
void ScriptedAdNetwork::Deliver(const AdEvent& event) {
    if (event.ad != 0 && destroyed_.contains(event.ad)) {
        return;  // a destroyed object sends nothing more
    }
    if (event.kind == AdEventKind::Loaded) {
        if (auto found = ads_.find(event.ad); found != ads_.end()) {
            found->second.loaded = true;
        }
        if (auto found = banners_.find(event.ad); found != banners_.end()) {
            found->second.loaded = true;
        }
    }
    OnDelivered(event);
    if (listener_) {
        listener_(event);
    }
}

// The clock jumps to its new time before anything is delivered, so delays queued by a listener
// count from there. After Advance(2), an event due at 0.5 whose listener loads again with latency
// 0.5 gets its answer at 2.5, not at 1.0. An event queued with no delay still goes out in the same
// call.
void ScriptedAdNetwork::Advance(float seconds) {
    now_ += std::max(0.0f, seconds);
    // Walked by index: a delivered event may queue more (a reload from a listener).
    for (;;) {
        size_t best = queue_.size();
        for (size_t i = 0; i < queue_.size(); ++i) {
            if (queue_[i].due > now_) {
                continue;
            }
            if (best == queue_.size() || queue_[i].due < queue_[best].due ||
                (queue_[i].due == queue_[best].due && queue_[i].order < queue_[best].order)) {
                best = i;
            }
        }
        if (best == queue_.size()) {
            return;
        }
        // Copied and erased before delivery, because a listener may add to queue_ and move its
        // elements.
        AdEvent event = queue_[best].event;
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(best));
        Deliver(event);
    }
}

}  // namespace engine::sdk
