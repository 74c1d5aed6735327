#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services {

// Where an ad unit stands; the values are the stored ones.
enum class AdState : int32_t {
    NONE = 0,   // no ad; may start a load
    LOAD = 1,   // a load is under way
    DONE = 2,   // an ad is loaded and ready
    SHOW = 3,   // the shown ad earned its result (reward given, interstitial finished)
    CLOSE = 4,  // the shown ad closed without reward
};

const char* AdStateName(AdState state);

// The clocks an ad unit reads: real seconds (load stamps, expiry), game seconds
// (one network's rewarded stamp) and the frame delta its reload timer counts down by.
class AdClock {
public:
    virtual ~AdClock() = default;
    virtual double RealSeconds() const;
    virtual double GameSeconds() const;
    virtual float FrameDelta() const;

    // The engine's clocks.
    static const AdClock& Engine();
};

// One network's ad of one format: loads, reloads after a delay, shows, and turns
// the network's events into a poll result (1 earned, 0 closed without reward,
// -1 nothing to report).
class AdUnit {
public:
    AdUnit(std::vector<std::string> ids, const AdClock& clock);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    // The banner's place in its group's order (1 Max, 2 Admob, 3 IronSource); 0 for others.
    virtual int32_t BannerOrder() const { return 0; }
    virtual float ReloadInterval() const { return 15.0f; }
    virtual bool IsWanted() const { return wanted; }
    virtual void SetWanted(bool value) { wanted = value; }
    virtual void BeginLoad(bool onlyLoad) = 0;
    // Every frame: reports an earned or closed show once, and starts a new load when
    // the unit is empty and its reload timer ran out.
    virtual int32_t Poll();
    virtual void Hide() {}
    virtual void Show() = 0;

    std::vector<std::string> ids;
    int32_t idIndex = 0;
    AdState state = AdState::NONE;
    float reloadTimer = 0.0f;
    bool wanted = false;

protected:
    // Step 1 of the poll: the result of a finished show, back to NONE.
    int32_t TakeResult();
    // Steps 2 and 3: a load when due, then the timer counts down.
    void RunReload();
    // The id being loaded, or an empty text when the index is past the list.
    std::string CurrentId() const;
    int32_t RealStamp() const { return static_cast<int32_t>(clock_.RealSeconds()); }

    const AdClock& clock_;
};

}  // namespace services
