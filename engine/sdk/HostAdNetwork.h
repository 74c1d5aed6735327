#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/AdNetwork.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// An ad network on the phone, reached over the host channel: every operation is a
// static method of the engine's Java class "voxa.engine.AdNetworks" (beside the JNI
// host), with the network's name as its first argument after the activity where
// the SDK needs one. The handles of ads and banners are chosen here and passed on,
// so the Java side keys its ad objects by them.
//
// The Java side reports each event as the call "OnAdEvent" on the object "main"
// with one text of eight fields joined by "|": network, format, event, unit id,
// handle, serving network, revenue (empty when unknown), error. Listen registers
// the receiver; it hands each event to the installed network of that name.
class HostAdNetwork : public IAdNetwork {
public:
    static constexpr const char* kClass = "voxa.engine.AdNetworks";
    static constexpr const char* kEventMethod = "OnAdEvent";

    explicit HostAdNetwork(std::string name) : name_(std::move(name)) {}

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

    // Registers the "OnAdEvent" receiver on main (once per object).
    static void Listen(GameObject& main);
    // One event text from the host: parsed and handed to its network. A text that
    // does not parse, or names a network that is not a host network, is logged and dropped.
    static void Receive(std::string_view text);
    // The network's name and its event; none (with the reason) for a bad text.
    struct Parsed {
        std::string network;
        AdEvent event;
    };
    static std::optional<Parsed> Parse(std::string_view text, std::string& error);
    // The text the Java side sends for an event (also what Parse reads).
    static std::string Format(const std::string& network, const AdEvent& event);

private:
    void Dispatch(const AdEvent& event);

    std::string name_;
    AdListener listener_;
    int32_t nextHandle_ = 0;
};

}  // namespace engine::sdk
