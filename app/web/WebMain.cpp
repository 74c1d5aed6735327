// The browser's shell: the same game as the desktop's, on a WebGL2 canvas. The page
// (app/web/index.html) loads the data package, then main mounts the saved data folder
// from the browser's IndexedDB and starts the game once it is read back; from then on
// the browser's animation frame runs one App::Step at a time. Every save of the store is
// written back to IndexedDB, and so is the cache when the page is hidden or closed, so
// progress survives a reload and a closed tab.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "app/AutoPlayer.h"
#include "app/DesktopShell.h"
#include "app/GameWiring.h"
#include "app/Options.h"
#include "core/app/UiScale.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/sdk/DesktopHost.h"
#include "game/state/GameState.h"

namespace {

constexpr const char* kDataFolder = "/voxa3d";

// One write-back to IndexedDB at a time; a save during one asks for another after it.
bool syncing = false;
bool syncAgain = false;

void SyncToBrowser() {
    if (syncing) {
        syncAgain = true;
        return;
    }
    syncing = true;
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err) {
                    console.warn("voxa3d: the saved data could not be written to IndexedDB: " + err);
                }
                Module._voxa_web_synced();
            });
    });
}

// The SQLite store in the data folder; each save that reached the file is written back.
class BrowserStore : public engine::IPrefStore {
public:
    explicit BrowserStore(std::unique_ptr<engine::IPrefStore> inner) : inner_(std::move(inner)) {}
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t d) const override { return inner_->GetInt(key, d); }
    float GetFloat(std::string_view key, float d) const override { return inner_->GetFloat(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return inner_->GetString(key, d);
    }
    void SetInt(std::string_view key, int32_t v) override { inner_->SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { inner_->SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { inner_->SetString(key, v); }
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    bool Save() override {
        const bool saved = inner_->Save();
        if (saved) {
            SyncToBrowser();
        }
        return saved;
    }

private:
    std::unique_ptr<engine::IPrefStore> inner_;
};

struct WebGame {
    std::unique_ptr<engine::IPrefStore> store;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<ShellWindow> shell;
};

WebGame* web = nullptr;
// The page's address gives the options: "?autoplay=30" is --autoplay 30.
app::Options options;

void OpenInNewTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

bool CopyToClipboard(const std::string& text) {
    return EM_ASM_INT(
               {
                   if (!navigator.clipboard) {
                       return 0;
                   }
                   navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) {
                       console.warn("voxa3d: clipboard: " + e);
                   });
                   return 1;
               },
               text.c_str()) != 0;
}

// The browser may close the tab at any moment, and the cache flushes on game time,
// which stands still while a window pauses the game: here it also reaches the store
// (and IndexedDB) within about a second of real time.
constexpr double kRealFlushSeconds = 1.0;
double lastRealFlush = 0.0;
// What the frames cost since the browser test last asked (voxa_web_frame_cost).
struct FrameCost {
    int frames = 0;
    double totalMs = 0.0;
    double worstMs = 0.0;
} cost;

void Frame() {
    if (web == nullptr || !web->shell) {
        return;
    }
    const double started = emscripten_get_now();
    web->shell->Frame();
    const double took = emscripten_get_now() - started;
    ++cost.frames;
    cost.totalMs += took;
    cost.worstMs = std::max(cost.worstMs, took);
    const double now = emscripten_get_now() / 1000.0;
    if (now - lastRealFlush >= kRealFlushSeconds) {
        lastRealFlush = now;
        if (core::PlayerPrefsMgr::DirtyIntCount() + core::PlayerPrefsMgr::DirtyStringCount() > 0) {
            core::PlayerPrefsMgr::FlushNow();
        }
    }
}

}  // namespace

extern "C" {

// "frames mean worst": the frames run and their mean and worst cost in ms since the last ask.
EMSCRIPTEN_KEEPALIVE const char* voxa_web_frame_cost() {
    static std::string text;
    text = std::to_string(cost.frames) + " " +
           std::to_string(cost.frames > 0 ? cost.totalMs / cost.frames : 0.0) + " " +
           std::to_string(cost.worstMs);
    cost = FrameCost{};
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void voxa_web_synced() {
    syncing = false;
    if (syncAgain) {
        syncAgain = false;
        SyncToBrowser();
    }
}

// The page is hidden or about to close: the cache reaches the store and the browser.
EMSCRIPTEN_KEEPALIVE void voxa_web_hidden() {
    if (web != nullptr && web->app) {
        web->app->SetFocus(false);
        core::PlayerPrefsMgr::FlushNow();
        SyncToBrowser();
    }
}

EMSCRIPTEN_KEEPALIVE void voxa_web_shown() {
    if (web != nullptr && web->app) {
        web->app->SetFocus(true);
    }
}

// The saved data folder is read back from IndexedDB: the game starts.
EMSCRIPTEN_KEEPALIVE void voxa_web_start() {
    engine::DataFolder::SetPath(kDataFolder);
    web = new WebGame();
    std::unique_ptr<engine::IPrefStore> saved = engine::SqlitePrefStore::OpenInFolder(kDataFolder);
    if (saved == nullptr) {
        engine::Log::Error("web: the saved data cannot be opened; this visit plays without saving");
        return;
    }
    engine::Log::Info("web: the saved data is read back: level " +
                      std::to_string(saved->GetInt(game::GameState::kLevelKey, 1)));
    web->store = std::make_unique<BrowserStore>(std::move(saved));
    core::PlayerPrefsMgr::SetStore(web->store.get());
    engine::sdk::DesktopHostSettings host;
    host.packageName = VOXA_PACKAGE_NAME;
    host.osVersion = VOXA_HOST_OS_VERSION;
    host.fitHeight = 0;
    host.deviceModel = "Browser";
    host.openUrl = &OpenInNewTab;
    host.copyText = &CopyToClipboard;
    // The browser shows the desktop's ads (the game's own house ad and banners) and its
    // local leaderboard.
    app::GameWiring::InstallShellServices(web->store.get(), std::move(host), "");

    engine::Screen::SetSize(720, 1280);
    web->app = std::make_unique<engine::App>();
    core::UiScale::WireToolkit(*web->app);
    app::GameWiring::Boot(web->app->Root());
    if (options.autoplay) {
        web->app->Root().AddComponent<app::AutoPlayer>(
            *options.autoplay, options.autoplayLevels.value_or(app::AutoPlayer::kEveryLevel));
    }
    ShellOptions shell;
    shell.title = "Voxa3d";
    web->shell = ShellWindow::Open(*web->app, shell);
    if (!web->shell) {
        EM_ASM({
            if (Module.voxaNoGl) {
                Module.voxaNoGl();
            }
        });
        return;
    }
    EM_ASM({
        if (Module.voxaStarted) {
            Module.voxaStarted();
        }
    });
    emscripten_set_main_loop(&Frame, 0, 0);
}

}  // extern "C"

int main(int argc, char** argv) {
    options = app::Options::Parse(argc, argv);
    if (!options.error.empty()) {
        engine::Log::Error("web: " + options.error);
    }
    for (const std::string& w : options.warnings) {
        engine::Log::Warning(w);
    }
    EM_ASM(
        {
            FS.mkdir(UTF8ToString($0));
            FS.mount(IDBFS, {}, UTF8ToString($0));
            FS.syncfs(
                true, function(err) {
                    if (err) {
                        console.warn("voxa3d: no saved data could be read from IndexedDB: " + err);
                    }
                    Module._voxa_web_start();
                });
        },
        kDataFolder);
    return 0;
}
