// The browser's shell: the same game as the desktop's, on a WebGL2 canvas. The page
// (app/web/index.html) loads the data package, then main mounts the saved data folder
// from the browser's IndexedDB and starts the game once it is read back; from then on
// the browser's animation frame runs one App::Step at a time. Every save of the store is
// written back to IndexedDB, and so is the cache when the page is hidden or closed, so
// progress survives a reload and a closed tab.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/DesktopShell.h"
#include "app/GameWiring.h"
#include "core/app/UiScale.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/sdk/DesktopHost.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/Host.h"
#include "engine/sdk/LocalGameServices.h"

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
        FS.syncfs(false, function(err) {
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

WebGame* game = nullptr;

void OpenInNewTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

bool CopyToClipboard(const std::string& text) {
    return EM_ASM_INT({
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

void Frame() {
    if (game != nullptr && game->shell) {
        game->shell->Frame();
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void voxa_web_synced() {
    syncing = false;
    if (syncAgain) {
        syncAgain = false;
        SyncToBrowser();
    }
}

// The page is hidden or about to close: the cache reaches the store and the browser.
EMSCRIPTEN_KEEPALIVE void voxa_web_hidden() {
    if (game != nullptr && game->app) {
        game->app->SetFocus(false);
        core::PlayerPrefsMgr::FlushNow();
        SyncToBrowser();
    }
}

EMSCRIPTEN_KEEPALIVE void voxa_web_shown() {
    if (game != nullptr && game->app) {
        game->app->SetFocus(true);
    }
}

// The saved data folder is read back from IndexedDB: the game starts.
EMSCRIPTEN_KEEPALIVE void voxa_web_start() {
    engine::DataFolder::SetPath(kDataFolder);
    game = new WebGame();
    game->store = std::make_unique<BrowserStore>(engine::SqlitePrefStore::OpenInFolder(kDataFolder));
    core::PlayerPrefsMgr::SetStore(game->store.get());
    engine::sdk::DesktopHostSettings host;
    host.packageName = VOXA_PACKAGE_NAME;
    host.osVersion = VOXA_HOST_OS_VERSION;
    host.fitHeight = 0;
    host.deviceModel = "Browser";
    host.openUrl = &OpenInNewTab;
    host.copyText = &CopyToClipboard;
    engine::sdk::Host::Install(std::make_unique<engine::sdk::DesktopHost>(std::move(host)));
    engine::sdk::GameServices::Install(
        std::make_unique<engine::sdk::LocalGameServices>(*game->store, engine::sdk::LocalGameServicesSettings{}));

    engine::Screen::SetSize(720, 1280);
    game->app = std::make_unique<engine::App>();
    core::UiScale::WireToolkit(*game->app);
    app::GameWiring::Boot(game->app->Root());
    ShellOptions shell;
    shell.title = "Voxa3d";
    game->shell = ShellWindow::Open(*game->app, shell);
    if (!game->shell) {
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

int main() {
    EM_ASM(
        {
            FS.mkdir(UTF8ToString($0));
            FS.mount(IDBFS, {}, UTF8ToString($0));
            FS.syncfs(true, function(err) {
                if (err) {
                    console.warn("voxa3d: no saved data could be read from IndexedDB: " + err);
                }
                Module._voxa_web_start();
            });
        },
        kDataFolder);
    return 0;
}
