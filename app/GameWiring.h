#pragma once

#include <string>

#include "core/app/LaunchPlan.h"
#include "engine/sdk/DesktopHost.h"

namespace engine {
class GameObject;
class IPrefStore;
}  // namespace engine

namespace core {
class MainScript;
}

namespace app {

// The one place that knows every piece of the game: what the framework is handed
// at start, and the hooks by which the framework reaches the modules above it.
// The desktop program and the test harness both start the game through it.
class GameWiring {
public:
    // Root components TimeMgr, PlayerPrefsMgr, the scheduler of timed routines,
    // SDKUtils, AnalyseUtils and LogCollect, in that order; the game scene; the
    // manager tables.
    static core::LaunchPlan Plan();
    // The screen-brightness component on the root script; on the window
    // container, the first touch after an idle notice hides the guide's pointer
    // and every click marks the ads module's touch flag; the wallet reads the ads
    // manager's count of rewarded videos watched.
    static void InstallHooks();
    // Installs the hooks and adds the root script with Plan() to root: the game starts.
    static core::MainScript& Boot(engine::GameObject& root);
    // The desktop's ad networks: all three serve the game's own house ads, drawn over
    // the windows with the current language's texts; the ads module's units run over them.
    static void InstallDesktopAds();
    // The phone's: the three networks over the host bridge, their events heard on
    // main, and the ads module's units over them.
    static void InstallHostAds(engine::GameObject& main);
    // Before the program ends: the ads module lets go of the networks, then they go
    // (an ad on screen with them).
    static void RemoveAds();

    // What a desktop or browser shell installs before the game boots: its host (with
    // the shell's settings), the house ads and, over the store, the local game
    // services (a leaderboard of the player, named playerName when not empty, and
    // seeded rivals). RemoveShellServices takes them away again, before the store goes.
    static void InstallShellServices(engine::IPrefStore* store, engine::sdk::DesktopHostSettings host,
                                     const std::string& playerName);
    static void RemoveShellServices();
};

}  // namespace app
