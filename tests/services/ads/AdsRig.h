/*
 * Runs the ads manager with no real ad SDK behind it: start-up, SDK and bridge calls are recorded,
 * and a test answers for the networks through the listener registered on the platform. The path is
 * to build an AdsRig, call Link(), report ads as loaded, send a request over the bus and run
 * frames until the callback has put its answer into an Answers. Host, platform, clock and bridge
 * are installed through static calls and the registry is reset at both ends, so two rigs must not
 * be alive at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString2.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/PayloadAs.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/ScriptedHost.h"
#include "services/ads/AdFakes.h"
#include "services/ads/AdPlatform.h"
#include "services/ads/AdUnitIds.h"
#include "services/ads/AdsManager.h"
#include "services/ads/ZoUtilsAds.h"
#include "services/host/ISDKUtils.h"

namespace services::testing {

// The three networks for the manager: the SDK calls are recorded by the fakes, the
// start-up calls here; the test sends the networks' answers through Events().
struct FakePlatform : services::IAdPlatform {
    FakeMax max;
    FakeIronSource iron;
    services::IAdEvents* listener = nullptr;
    bool reachable = true;
    // Start-up and pause calls of the three networks share this one log, so their order across
    // networks can be checked. Calls on the recorders max and iron go to those objects instead.
    std::vector<std::string> calls;

    // The SDKs the units call: the recorders unless a test puts its own in.
    services::IMaxSdk* maxSdk = &max;
    services::IIronSourceSdk* ironSdk = &iron;

    services::IMaxSdk& Max() override { return *maxSdk; }
    services::IIronSourceSdk& IronSource() override { return *ironSdk; }
    void SetListener(services::IAdEvents* l) override { listener = l; }
    bool IsReachable() override { return reachable; }
    void AdmobSetAppPauseOnBackground(bool pause) override {
        calls.push_back(std::string("AdmobPause ") + (pause ? "true" : "false"));
    }
    void AdmobInitialize() override { calls.push_back("AdmobInitialize"); }
    void MaxInitialize(const services::MaxOptions& o) override {
        calls.push_back(std::string("MaxInitialize consent=") + (o.hasUserConsent ? "1" : "0") +
                        " age=" + (o.ageRestrictedUser ? "1" : "0") + " dns=" + (o.doNotSell ? "1" : "0") +
                        " verbose=" + (o.verboseLogging ? "1" : "0") +
                        " debugger=" + (o.creativeDebugger ? "1" : "0"));
    }
    void IronSourceSetMetaData(const std::string& key, const std::string& value) override {
        calls.push_back("IronSourceMeta " + key + "=" + value);
    }
    void IronSourceInit(const std::string& appKey) override { calls.push_back("IronSourceInit " + appKey); }
    void IronSourceOnPause(bool paused) override {
        calls.push_back(std::string("IronSourcePause ") + (paused ? "true" : "false"));
    }
    // Both overloads write to the same list, so full-screen units and banners stay in the order
    // they were made. Network 2 with kind 1 becomes 21; the digits stay separable while kind is
    // below 10.
    void UnitMade(services::AdNetworkId network, services::AdKind kind, services::FullScreenUnit&) override {
        made.push_back(static_cast<int>(network) * 10 + static_cast<int>(kind));
    }
    void UnitMade(services::AdNetworkId network, services::AdKind kind, services::BannerUnit&) override {
        made.push_back(static_cast<int>(network) * 10 + static_cast<int>(kind));
    }
    // Needs a listener from SetListener first, since the pointer starts as null and is not checked
    // here.
    services::IAdEvents& Events() { return *listener; }
    // Units announced, as network * 10 + kind.
    std::vector<int> made;
};

// The host bridge's open-app ads and badge.
class FakeBridge : public services::ISDKUtils {
public:
    bool openAdAvailable = false;
    int openAdsShown = 0;
    int reloads = 0;
    std::vector<int32_t> badges;
    bool IsOpenAdAvailable() override { return openAdAvailable; }
    void ShowOpenAd() override { ++openAdsShown; }
    void ReLoadOpenAds() override { ++reloads; }
    void SetBadger(int32_t num) override { badges.push_back(num); }
};

// A bus, the object "main", the ads manager over fake networks and clocks the test
// moves. Frame() is one frame: the clocks advance, the ads component and the
// manager run.
class AdsRig {
public:
    static constexpr const char* kMaxRewardedId = "51d7e8a3c09b2f64";
    static constexpr const char* kMaxInterstitialId = "e04b6f92d3a8c571";
    static constexpr const char* kMaxBannerId = "3f9a1c07b2e4d815";
    static constexpr const char* kMaxBigBannerId = "8c2e5d0a71f4b936";

    // Takes ownership of the platform, so a test can pass one it has already set up, for example
    // with reachable false. The registry reset runs before the installs so that it cannot undo
    // them, and the platform, clock and bridge are in place before Init().
    explicit AdsRig(std::unique_ptr<FakePlatform> platform = std::make_unique<FakePlatform>()) {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        bus_ = std::make_unique<core::MsgBus>();
        auto host = std::make_unique<engine::sdk::ScriptedHost>();
        host_ = host.get();
        engine::sdk::Host::Install(std::move(host));
        net = platform.get();
        services::AdPlatform::Install(std::move(platform));
        services::ZoUtilsAds::UseClock(&clock);
        scene_ = std::make_unique<engine::Scene>();
        main_ = &scene_->Create("main");
        bridge = &main_->AddComponent<FakeBridge>();
        services::ZoUtilsAds::UseHost(bridge);
        manager = core::MsgHandler::Create<services::AdsManager>();
        manager->Init();
        // The rig adds no such component itself, so this lookup has to follow the manager's
        // set-up.
        ads = main_->GetComponent<services::ZoUtilsAds>();
        // Created after Init(), so messages sent during start-up are not in its lists.
        spy_ = core::MsgHandler::Create<Spy>();
        spy_->Watch();
    }
    // The order is explicit because manager is declared before bus_ and scene_: left to the
    // members' own destruction, it would go after both of them. The final reset still runs while
    // clock is alive, whose address was given to ZoUtilsAds.
    ~AdsRig() {
        spy_.reset();
        manager.reset();
        scene_.reset();
        bus_.reset();
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    void Frame() {
        clock.real += clock.delta;
        clock.game += clock.delta;
        ads->Update();
        // The clocks count seconds and Tick takes milliseconds: a delta of 0.1 is passed as 100.
        manager->Tick(clock.delta * 1000.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Rounds to the nearest whole frame. With a delta of 0.1f, one second gives about 9.9999999,
    // which a plain cast would cut to 9; adding 0.5 first makes it 10.
    void Seconds(double s) { Frames(static_cast<int>(s / clock.delta + 0.5)); }

    // Consent given and every network started; the units exist and start loading.
    void Link() {
        Frame();
        main_->SendMessage("OkBack", std::string("PERSONALIZED"));
        net->Events().OnAdmobInitialized();
        net->Events().OnMaxInitialized();
        net->Events().OnIronSourceInitialized();
        Frames(2);
    }
    // A Max rewarded video and interstitial loaded.
    void LoadMax() {
        net->Events().OnMaxEvent(services::MaxFormat::Rewarded, services::AdEvent::Loaded, kMaxRewardedId);
        net->Events().OnMaxEvent(services::MaxFormat::Interstitial, services::AdEvent::Loaded,
                                 kMaxInterstitialId);
    }
    void Max(services::MaxFormat format, services::AdEvent event) {
        const char* id = format == services::MaxFormat::Rewarded ? kMaxRewardedId : kMaxInterstitialId;
        net->Events().OnMaxEvent(format, event, id);
    }

    // The answers a request got, in order.
    struct Answers {
        std::vector<bool> got;
        // The callback keeps a pointer to this object, so an Answers must stay in place and
        // outlive the request, even when the answer comes frames later. An empty list means no
        // answer yet, which differs from a recorded false.
        core::MsgCallBackBool::Callback Record() {
            return [this](bool b) { got.push_back(b); };
        }
    };
    // Asks over the bus and reads the reply at once; a reply of 1 means yes and any other number
    // no. The reply is dereferenced, so some handler must answer.
    bool HasVideo() { return core::MsgSender::SendNil(core::MsgId::HasVideo)->AsInt() == 1; }
    void ShowVideo(Answers& a) { core::MsgSender::SendCallBackBool(core::MsgId::ShowVideo, a.Record()); }
    void ShowInterstitial(Answers& a) {
        core::MsgSender::SendCallBackBool(core::MsgId::ShowInterstitial, a.Record());
    }
    // Task completions sent, as "kind" numbers in order.
    const std::vector<int32_t>& Completions() const { return spy_->tasks; }
    const std::vector<std::string>& Umeng() const { return spy_->umeng; }
    engine::sdk::ScriptedHost& HostChannel() { return *host_; }
    engine::GameObject& Main() { return *main_; }

    ScriptedClock clock;
    FakePlatform* net = nullptr;
    FakeBridge* bridge = nullptr;
    std::unique_ptr<services::AdsManager> manager;
    services::ZoUtilsAds* ads = nullptr;

private:
    class Spy : public core::MsgHandler {
    public:
        void Watch() {
            Listen(core::MsgId::CompleteTask, [this](core::IMsg& m) -> core::IMsgResult* {
                if (auto* t = core::PayloadAs<core::MsgTaskType>(m)) {
                    tasks.push_back(t->taskType);
                }
                return nullptr;
            });
            Listen(core::MsgId::UmengLog, [this](core::IMsg& m) -> core::IMsgResult* {
                if (auto* s = core::PayloadAs<core::MsgString2>(m)) {
                    umeng.push_back(s->text1 + " " + s->text2);
                }
                return nullptr;
            });
        }
        std::vector<int32_t> tasks;
        std::vector<std::string> umeng;
    };

    std::unique_ptr<core::MsgBus> bus_;
    engine::sdk::ScriptedHost* host_ = nullptr;
    std::unique_ptr<engine::Scene> scene_;
    engine::GameObject* main_ = nullptr;
    std::unique_ptr<Spy> spy_;
};

}  // namespace services::testing
