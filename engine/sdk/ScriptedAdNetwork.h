#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

// An ad network run by a script, for tests: each format fills or not, after a
// latency, fails its next loads on command or never answers them, and after a show
// sends the events it was given in the order given (duplicates and omissions
// included). Everything falls due on the network's own clock, which the test moves
// with Advance; events due by then are delivered inside Advance, in order. Deliver
// hands any event to the listener at once, Queue puts one behind the pending ones.
//
//   engine::sdk::ScriptedAdNetwork max("Max");
//   max.Script(AdFormat::Rewarded).latency = 2.0f;
//   max.Script(AdFormat::Rewarded).showEvents = {AdEventKind::Displayed, AdEventKind::Hidden};
class ScriptedAdNetwork : public IAdNetwork {
public:
    struct FormatScript {
        bool fill = true;      // a load answers Loaded (else LoadFailed)
        int32_t failNext = 0;  // the next loads that fail whatever `fill` says
        bool stall = false;    // loads are never answered
        float latency = 0.5f;  // seconds from a load to its answer
        // Sent after Show, `eventGap` seconds apart, the first one `eventGap` after it.
        std::vector<AdEventKind> showEvents;
        float eventGap = 0.0f;
        // A Revenue event right after the first Displayed, with this value.
        std::optional<double> revenue;
        // The network loads this format by itself: after Initialize and after each show.
        bool selfLoading = false;
    };

    explicit ScriptedAdNetwork(std::string name);

    const std::string& Name() const override { return name_; }
    void SetListener(AdListener listener) override { listener_ = std::move(listener); }
    void SetOption(const std::string& key, const std::string& value) override;
    void Initialize(const std::string& appKey) override;
    int32_t Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) override;
    void Show(AdFormat format, const std::string& unitId, int32_t ad) override;
    void Destroy(int32_t ad) override;
    int32_t CreateBanner(AdFormat format, const std::string& unitId, int32_t place) override;
    void LoadBanner(int32_t banner) override;
    void ShowBanner(int32_t banner) override;
    void HideBanner(int32_t banner) override;
    void MoveBanner(int32_t banner, int32_t place) override;
    void SetBannerBackground(int32_t banner, uint32_t rgba) override;
    void DestroyBanner(int32_t banner) override;

    FormatScript& Script(AdFormat format) { return scripts_[format]; }
    // Initialize answers Initialized after this many seconds; none: never.
    std::optional<float> initLatency = 0.0f;

    void Advance(float seconds);
    void Deliver(const AdEvent& event);
    void Queue(const AdEvent& event, float delay = 0.0f);
    size_t PendingEvents() const { return queue_.size(); }
    float Now() const { return now_; }

    // Every call so far, in order: "Load rewarded bbbb", "ShowBanner #2".
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    const std::map<std::string, std::string>& Options() const { return options_; }

    struct Banner {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        int32_t place = AdPlace::kBottomCenter;
        bool loaded = false;
        bool shown = false;
        bool destroyed = false;
        uint32_t background = 0;
    };
    // The banner of that handle; nullptr for one never created.
    const Banner* BannerOf(int32_t banner) const;
    const std::map<int32_t, Banner>& Banners() const { return banners_; }

protected:
    struct Pending {
        float due = 0.0f;
        uint64_t order = 0;
        AdEvent event;
    };
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        bool loaded = false;
        bool shown = false;
    };
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    // Answers a load of the ad (or banner) after the script's latency.
    void Answer(AdFormat format, const std::string& unitId, int32_t ad);
    Ad* AdOf(int32_t ad);
    // The loaded, unshown ad a show of (format, unit id, ad) presents; ad becomes its
    // handle. nullptr when there is none.
    Ad* Showable(AdFormat format, const std::string& unitId, int32_t& ad);
    // A new ad of a format that loads by itself, answered after delay more than the latency.
    void SelfLoad(AdFormat format, const std::string& unitId, float delay);
    // Called when a loaded ad's answer is delivered (the desktop keeps its own books).
    virtual void OnDelivered(const AdEvent& /*event*/) {}

    std::string name_;
    AdListener listener_;
    std::map<AdFormat, FormatScript> scripts_;
    std::map<int32_t, Ad> ads_;
    std::map<int32_t, Banner> banners_;
    std::set<int32_t> destroyed_;
    std::vector<Pending> queue_;
    std::vector<std::string> calls_;
    std::map<std::string, std::string> options_;
    float now_ = 0.0f;
    uint64_t order_ = 0;
    int32_t nextHandle_ = 0;
};

}  // namespace engine::sdk
