#include "engine/sdk/AdNetwork.h"

#include <map>
#include <memory>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine::sdk {
namespace {

// Read in both directions, by AdFormatName and AdFormatFromName. An enumerator without a row here
// prints as "?" and cannot be parsed from text.
constexpr std::pair<AdFormat, const char*> kFormats[] = {
    {AdFormat::Banner, "banner"},
    {AdFormat::BigBanner, "big_banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
};

constexpr std::pair<AdEventKind, const char*> kEvents[] = {
    {AdEventKind::Initialized, "initialized"}, {AdEventKind::Loaded, "loaded"},
    {AdEventKind::LoadFailed, "load_failed"},  {AdEventKind::Displayed, "displayed"},
    {AdEventKind::Hidden, "hidden"},           {AdEventKind::DisplayFailed, "display_failed"},
    {AdEventKind::Reward, "reward"},           {AdEventKind::Impression, "impression"},
    {AdEventKind::Clicked, "clicked"},         {AdEventKind::Revenue, "revenue"},
};

// A network that is not there: it never initialises, every load fails on the next
// frame, nothing shows.
class NoAdNetwork : public IAdNetwork {
public:
    explicit NoAdNetwork(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    void SetListener(AdListener listener) override { listener_ = std::move(listener); }
    void SetOption(const std::string&, const std::string&) override {}
    void Initialize(const std::string&) override {
        Log::Warning("ads: no " + name_ + " network in this build; it never starts");
    }
    int32_t Load(AdFormat format, const std::string& unitId) override {
        // Counting up before use makes the first handle 1, leaving 0 to mean no ad. The failure
        // event carries the same handle the caller receives, and CreateBanner draws from the same
        // counter.
        int32_t ad = ++next_;
        Fail(AdEvent{AdEventKind::LoadFailed, format, unitId, ad, {}, {}, "no network"});
        return ad;
    }
    bool IsReady(AdFormat, const std::string&) override { return false; }
    void Show(AdFormat format, const std::string& unitId, int32_t ad) override {
        Fail(AdEvent{AdEventKind::DisplayFailed, format, unitId, ad, {}, {}, "no network"});
    }
    void Destroy(int32_t) override {}
    int32_t CreateBanner(AdFormat, const std::string&, int32_t) override { return ++next_; }
    void LoadBanner(int32_t) override {}
    void ShowBanner(int32_t) override {}
    void HideBanner(int32_t) override {}
    void MoveBanner(int32_t, int32_t) override {}
    void SetBannerBackground(int32_t, uint32_t) override {}
    void DestroyBanner(int32_t) override {}
    void Clear() {
        listener_ = nullptr;
        next_ = 0;
    }

private:
    // Without a running app there is no queue to post to, so the event is dropped. The task copies
    // the event and reads listener_ only when it runs, so a listener replaced in between gets the
    // call.
    void Fail(AdEvent event) {
        App* app = App::Current();
        if (app == nullptr) {
            return;
        }
        // The fallbacks live as long as the program; the event goes to whoever listens then.
        app->PostTask([this, event] {
            if (listener_) {
                listener_(event);
            }
        });
    }

    std::string name_;
    AdListener listener_;
    int32_t next_ = 0;
};

// A static inside the function is built on first use, so code that runs during static
// initialisation can already reach the map.
std::map<std::string, std::unique_ptr<IAdNetwork>>& Networks() {
    static std::map<std::string, std::unique_ptr<IAdNetwork>> networks;
    return networks;
}

std::map<std::string, std::unique_ptr<NoAdNetwork>>& Fallbacks() {
    static std::map<std::string, std::unique_ptr<NoAdNetwork>> none;
    return none;
}

const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::sdk::AdNetworks",
                                         &AdNetworks::ResetForTests};

}  // namespace

const char* AdFormatName(AdFormat format) {
    for (const auto& [f, name] : kFormats) {
        if (f == format) {
            return name;
        }
    }
    return "?";
}

const char* AdEventName(AdEventKind kind) {
    for (const auto& [k, name] : kEvents) {
        if (k == kind) {
            return name;
        }
    }
    return "?";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    for (const auto& [f, n] : kFormats) {
        if (name == n) {
            return f;
        }
    }
    return std::nullopt;
}

std::optional<AdEventKind> AdEventFromName(std::string_view name) {
    for (const auto& [k, n] : kEvents) {
        if (name == n) {
            return k;
        }
    }
    return std::nullopt;
}

std::string AdEvent::Describe() const {
    std::string text = std::string(AdFormatName(format)) + " " + AdEventName(kind);
    if (!unitId.empty()) {
        text += " " + unitId;
    }
    if (ad != 0) {
        text += " #" + std::to_string(ad);
    }
    // Tests whether a value is present, not whether it is zero: a revenue of 0.0 from "House"
    // still adds " House $0.000000".
    if (revenue) {
        text += " " + adNetwork + " $" + std::to_string(*revenue);
    }
    if (!error.empty()) {
        text += " (" + error + ")";
    }
    return text;
}

void AdNetworks::Install(std::unique_ptr<IAdNetwork> network) {
    if (network == nullptr) {
        return;
    }
    std::string name = network->Name();
    // Assigning over an existing entry destroys the old network, so references obtained from Get
    // for that name must not be used afterwards.
    Networks()[name] = std::move(network);
}

void AdNetworks::Uninstall(const std::string& name) {
    Networks().erase(name);
}

IAdNetwork* AdNetworks::Installed(const std::string& name) {
    auto found = Networks().find(name);
    return found != Networks().end() ? found->second.get() : nullptr;
}

IAdNetwork& AdNetworks::Get(const std::string& name) {
    if (IAdNetwork* network = Installed(name)) {
        return *network;
    }
    auto& fallbacks = Fallbacks();
    auto found = fallbacks.find(name);
    if (found == fallbacks.end()) {
        found = fallbacks.emplace(name, std::make_unique<NoAdNetwork>(name)).first;
    }
    return *found->second;
}

void AdNetworks::ResetForTests() {
    Networks().clear();
    for (auto& [name, none] : Fallbacks()) {
        none->Clear();
    }
}

}  // namespace engine::sdk
