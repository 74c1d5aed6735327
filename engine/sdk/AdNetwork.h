#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

// The ad formats a network serves.
enum class AdFormat : uint8_t { Banner, BigBanner, Interstitial, Rewarded, RewardedInterstitial };

// What a network reports. The names follow the mediation networks; the direct
// network's "opened" and "closed" are Displayed and Hidden, the second mediation
// network's "available" / "unavailable" of its rewarded videos are Loaded / LoadFailed.
enum class AdEventKind : uint8_t {
    Initialized,    // the SDK is ready (no format)
    Loaded,         // an ad (or a banner) is loaded; the direct network's completion with an ad
    LoadFailed,     // a load failed; the direct network's completion with an error
    Displayed,      // a full-screen ad opened
    Hidden,         // a full-screen ad closed
    DisplayFailed,  // a full-screen ad could not be shown
    Reward,         // a rewarded ad paid its reward
    Impression,     // an impression was recorded
    Clicked,        // the player tapped the ad
    Revenue,        // a paid impression with its value (revenue or impression data)
};

// Banner places on the 3 x 3 grid of the screen, numbered row by row from the top
// left: 1 is top centre, 4 the centre, 7 bottom centre.
namespace AdPlace {
constexpr int32_t kTopCenter = 1;
constexpr int32_t kCenter = 4;
constexpr int32_t kBottomCenter = 7;
}  // namespace AdPlace

const char* AdFormatName(AdFormat format);
const char* AdEventName(AdEventKind kind);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
std::optional<AdEventKind> AdEventFromName(std::string_view name);

// One event of a network, on the main thread.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    // The unit id the event is about (empty for the networks that need none).
    std::string unitId;
    // The ad object (direct network) or banner handle the event is about; 0 for none.
    int32_t ad = 0;
    // Revenue: the serving network's name, and the value in dollars when known.
    std::string adNetwork;
    std::optional<double> revenue;
    std::string error;

    bool operator==(const AdEvent&) const = default;
    // "rewarded reward aaaa #3", for log lines and test failures.
    std::string Describe() const;
};

using AdListener = std::function<void(const AdEvent&)>;

// One ad network as the game reaches it. Events never arrive inside the call that
// caused them: a network answers later, on the main thread, as a real SDK does.
//
// Full-screen ads: Load asks for an ad of a format for a unit id and answers the
// handle of the ad object it will complete (the direct network's ad objects; the
// mediation networks key their ads by unit id, and their events carry the handle
// too). Show presents the ad; its events then arrive in the network's own order.
// Banners: CreateBanner answers the handle of a banner view that LoadBanner fills;
// a banner is drawn at its place while shown.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // "Max", "Admob", "IronSource".
    virtual const std::string& Name() const = 0;
    // Where the events go; an empty listener drops them.
    virtual void SetListener(AdListener listener) = 0;

    // An option or metadata pair, passed to the SDK as it stands: the mediation
    // network's privacy and debug options ("verbose_logging", "age_restricted_user",
    // "do_not_sell", "has_user_consent", "creative_debugger", each "true" or
    // "false"), the direct network's "pause_in_background", the second mediation
    // network's metadata ("Pangle_COPPA" = "0") and its "app_paused" while the app is
    // in the background.
    virtual void SetOption(const std::string& key, const std::string& value) = 0;
    // Starts the SDK; Initialized follows. The app key is empty for the networks that
    // need none.
    virtual void Initialize(const std::string& appKey) = 0;

    virtual int32_t Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) = 0;
    virtual void Show(AdFormat format, const std::string& unitId, int32_t ad) = 0;
    // Lets go of an ad object; its late events are not sent.
    virtual void Destroy(int32_t ad) = 0;

    virtual int32_t CreateBanner(AdFormat format, const std::string& unitId, int32_t place) = 0;
    virtual void LoadBanner(int32_t banner) = 0;
    virtual void ShowBanner(int32_t banner) = 0;
    virtual void HideBanner(int32_t banner) = 0;
    virtual void MoveBanner(int32_t banner, int32_t place) = 0;
    // 0xRRGGBBAA behind the banner's creative.
    virtual void SetBannerBackground(int32_t banner, uint32_t rgba) = 0;
    virtual void DestroyBanner(int32_t banner) = 0;
};

// The three networks of this run, chosen by the program at start (the desktop's
// house ads, the phone's host bridge, scripted ones in tests). A network not
// installed answers every load with a failure on the next frame and shows nothing.
class AdNetworks {
public:
    static constexpr const char* kMax = "Max";
    static constexpr const char* kAdmob = "Admob";
    static constexpr const char* kIronSource = "IronSource";

    static void Install(std::unique_ptr<IAdNetwork> network);
    static void Uninstall(const std::string& name);
    // The network of that name; a neutral one when none is installed.
    static IAdNetwork& Get(const std::string& name);
    static IAdNetwork& Max() { return Get(kMax); }
    static IAdNetwork& Admob() { return Get(kAdmob); }
    static IAdNetwork& IronSource() { return Get(kIronSource); }
    template <class T>
    static T* As(const std::string& name) {
        return dynamic_cast<T*>(Installed(name));
    }
    static void ResetForTests();

private:
    static IAdNetwork* Installed(const std::string& name);
};

}  // namespace engine::sdk
