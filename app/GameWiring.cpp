#include "app/GameWiring.h"

#include <memory>

#include "app/ManagerTables.h"
#include "core/app/MainScript.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/net/DownloadJson.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/HostAdNetwork.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/time/Scheduler.h"
#include "features/coins/CoinMgr.h"
#include "features/guide/GuidePointer.h"
#include "features/online/OnlineTimeBtn.h"
#include "game/board/GameScene.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "services/ads/AdPlatform.h"
#include "services/ads/AdsManager.h"
#include "services/ads/NetworkAdPlatform.h"
#include "services/ads/ZoUtilsAds.h"
#include "services/analytics/AnalyseUtils.h"
#include "services/fx/AutoBrightness.h"
#include "services/host/SDKUtils.h"
#include "services/net/LogCollect.h"

namespace app {
namespace {

template <class T>
core::LaunchPlan::RootComponent Add() {
    return [](engine::GameObject& root) { root.AddComponent<T>(); };
}

}  // namespace

core::LaunchPlan GameWiring::Plan() {
    core::LaunchPlan plan;
    plan.rootComponents = {
        Add<core::TimeMgr>(),        Add<core::PlayerPrefsMgr>(),   Add<engine::Scheduler>(),
        Add<services::SDKUtils>(),   Add<services::AnalyseUtils>(), Add<services::LogCollect>(),
        Add<engine::DownloadJson>(),
    };
    // What the splash loads once the game starts.
    plan.registrations = {&game::GameScene::Register};
    plan.baseManagers = ManagerTables::Base();
    plan.gameManagers = ManagerTables::Game();
    return plan;
}

void GameWiring::InstallHooks() {
    services::AutoBrightness::InstallOnRootScript();
    core::WindowManager::TouchAfterIdle = [] { features::GuidePointer::HideGuide(); };
    core::WindowManager::ContainerClicked = [] { services::ZoUtilsAds::isTouch = true; };
    // What a free-coin video pays grows with the rewarded videos the ads manager counts.
    features::CoinMgr::adsWatchedCount = [] { return services::AdsManager::AdsWatchedCount; };
    // The first-run guide's hand: a tap pointed at over and over, a swipe shown over one
    // second again and again (forced past an earlier hide), and its hiding.
    game::GuideSteps::ShowTap = [](glm::vec2 at) { features::GuidePointer::OnTouch(at, {}, 9999, 1); };
    game::GuideSteps::ShowSwipe = [](glm::vec2 from, glm::vec2 to) {
        features::GuidePointer::OnTouchMove(from, to, 1.0f, 9999, true, 1);
    };
    game::GuideSteps::HidePointer = [] { features::GuidePointer::HideGuide(); };
    // The game window's online-gift button shares the home screen's countdown.
    game::Voxa3dGameWnd::MakeOnlineButton = [](const std::shared_ptr<engine::ui::GComponent>& button) {
        return std::unique_ptr<game::IOnlineButton>(std::make_unique<features::OnlineTimeBtn>(button));
    };
}

core::MainScript& GameWiring::Boot(engine::GameObject& root) {
    InstallHooks();
    return root.AddComponent<core::MainScript>(Plan());
}

void GameWiring::InstallDesktopAds() {
    // The ads module lets go of any networks there were before they are replaced.
    services::AdPlatform::Install(nullptr);
    auto screen = std::make_shared<engine::sdk::HouseAdScreen>(
        [](const std::string& key) { return core::Localization::Get(key).value_or(key); });
    for (const char* name : {engine::sdk::AdNetworks::kMax, engine::sdk::AdNetworks::kAdmob,
                             engine::sdk::AdNetworks::kIronSource}) {
        engine::sdk::AdNetworks::Install(std::make_unique<engine::sdk::DesktopAdNetwork>(name, screen));
    }
    services::AdPlatform::Install(std::make_unique<services::NetworkAdPlatform>());
}

void GameWiring::InstallHostAds(engine::GameObject& main) {
    services::AdPlatform::Install(nullptr);
    engine::sdk::HostAdNetwork::Listen(main);
    for (const char* name : {engine::sdk::AdNetworks::kMax, engine::sdk::AdNetworks::kAdmob,
                             engine::sdk::AdNetworks::kIronSource}) {
        engine::sdk::AdNetworks::Install(std::make_unique<engine::sdk::HostAdNetwork>(name));
    }
    services::AdPlatform::Install(std::make_unique<services::NetworkAdPlatform>());
}

void GameWiring::RemoveAds() {
    // The platform's links listen to the networks: they go first.
    services::AdPlatform::Install(nullptr);
    for (const char* name : {engine::sdk::AdNetworks::kMax, engine::sdk::AdNetworks::kAdmob,
                             engine::sdk::AdNetworks::kIronSource}) {
        engine::sdk::AdNetworks::Uninstall(name);
    }
}

void GameWiring::InstallShellServices(engine::IPrefStore* store, engine::sdk::DesktopHostSettings host,
                                      const std::string& playerName) {
    engine::sdk::Host::Install(std::make_unique<engine::sdk::DesktopHost>(std::move(host)));
    // The ads: the game's own house ads on every network.
    InstallDesktopAds();
    if (store != nullptr) {
        engine::sdk::LocalGameServicesSettings services;
        if (!playerName.empty()) {
            services.playerName = playerName;
        }
        engine::sdk::GameServices::Install(
            std::make_unique<engine::sdk::LocalGameServices>(*store, std::move(services)));
    }
}

void GameWiring::RemoveShellServices() {
    RemoveAds();
    // The services keep the store: they go before it.
    engine::sdk::GameServices::Install(nullptr);
    engine::sdk::Host::Install(nullptr);
}

}  // namespace app
