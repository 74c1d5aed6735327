#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/DesktopShell.h"
#include "app/Gallery.h"
#include "app/GameWiring.h"
#include "app/ManagerTables.h"
#include "app/Options.h"
#include "core/app/MainScript.h"
#include "core/app/ManagerRegistry.h"
#include "core/app/UiScale.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/sdk/DesktopHost.h"
#include "engine/time/Time.h"

namespace {

// After the splash is asked for, a few more frames show that the frame loop runs on.
constexpr int kFramesAfterSplash = 30;
// Without --frames a headless run ends after this long at the latest.
constexpr double kHeadlessLimitSeconds = 3.0;
// An offscreen shell run (for a screenshot) without --frames.
constexpr int kHeadlessShellFrames = 120;

// SIGTERM or SIGINT asks the run to end: the loop stops at the next frame and the final save runs
// as after any other end.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

std::string Summary(const engine::App& app, bool timedOut) {
    const core::MainScript* main = core::MainScript::iinst;
    const core::ManagerRegistry* registry =
        main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
    size_t baseBuilt = registry != nullptr ? registry->BaseCount() : 0;
    size_t gameBuilt = registry != nullptr ? registry->GameCount() : 0;
    std::string line =
        "voxa3d: " + std::to_string(app.FrameCount()) + " frames, base managers " +
        std::to_string(baseBuilt) + " of " + std::to_string(app::ManagerTables::Base().size()) +
        ", game managers " + std::to_string(gameBuilt) + ", OpenSplash sent " +
        std::to_string(core::MainScript::OpenSplashCount()) + " time(s), screen " +
        std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height());
    if (timedOut) {
        line += ", stopped: the start-up did not reach the splash in time";
    }
    if (stopSignal != 0) {
        line += std::string(", stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
    }
    return line;
}

// Runs frames without drawing, paced at the engine's frame rate: --frames N of
// them, or until the splash was asked for and a few frames more, or at most
// kHeadlessLimitSeconds (timedOut).
void RunBare(engine::App& app, const app::Options& options, bool& timedOut) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    int afterSplash = 0;
    while (!app.QuitRequested() && stopSignal == 0) {
        if (options.frames) {
            if (app.FrameCount() >= static_cast<uint64_t>(*options.frames)) {
                return;
            }
        } else if (core::MainScript::OpenSplashCount() > 0) {
            if (afterSplash++ >= kFramesAfterSplash) {
                return;
            }
        } else if (engine::Time::RealTime() > kHeadlessLimitSeconds) {
            timedOut = true;
            return;
        }
        app.Step();
        next += std::chrono::nanoseconds(1000000000LL / engine::Time::EffectiveFrameRate());
        auto now = clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            next = now;
        }
    }
}

}  // namespace

// --gallery: every window drawn offscreen, one fresh game per picture, on a store in
// memory (the player's saved game is neither read nor written).
static int RunGalleryCommand(const app::Options& options) {
    app::GalleryRun run;
    run.dir = *options.gallery;
    run.languages =
        options.lang ? std::vector<std::string>{*options.lang} : std::vector<std::string>{"zh", "en", "ar"};
    run.shoot = [](engine::App& app, const std::string& file, const std::string& fileCode) {
        ShellOptions shell;
        shell.headless = true;
        shell.frames = 2;
        shell.width = 540;
        shell.height = 960;
        shell.screenshot = file;
        shell.language = fileCode;
        shell.stop = &stopSignal;
        return RunDesktop(app, shell) == 0 && std::filesystem::exists(file);
    };
    const int code = app::RunGallery(run);
    std::printf("voxa3d: gallery of %zu windows in %zu language(s) %s %s\n", app::GalleryWindows().size(),
                run.languages.size(), code == 0 ? "written to" : "failed in part, see the log; folder",
                run.dir.c_str());
    return code;
}

int main(int argc, char** argv) {
    app::Options options = app::Options::Parse(argc, argv);
    if (options.help) {
        std::fputs(app::Options::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "voxa3d: %s\n%s", options.error.c_str(), app::Options::Usage().c_str());
        return 2;
    }
    for (const std::string& w : options.warnings) {
        engine::Log::Warning(w);
    }
    // Before SDL starts: it then leaves these two signals to us.
    CatchStopSignals();
    if (options.gallery) {
        return RunGalleryCommand(options);
    }

    if (options.dataDir) {
        engine::DataFolder::SetPath(*options.dataDir);
    }
    if (engine::DataFolder::Ensure()) {
        std::string logFile = (std::filesystem::path(engine::DataFolder::Path()) / "voxa3d.log").string();
        if (!engine::Log::OpenFile(logFile)) {
            engine::Log::Warning("cannot write the log file " + logFile);
        }
    }
    std::unique_ptr<engine::IPrefStore> store =
        engine::SqlitePrefStore::OpenInFolder(engine::DataFolder::Path());
    core::PlayerPrefsMgr::SetStore(store.get());
    // The desktop host. It has no notch: it answers the fit-height request with the
    // setting, 0 unless --fit-height says otherwise.
    engine::sdk::DesktopHostSettings host;
    host.packageName = VOXA_PACKAGE_NAME;
    host.osVersion = VOXA_HOST_OS_VERSION;
    host.fitHeight = options.fitHeight.value_or(0);
    const char* user = std::getenv("USER");
    app::GameWiring::InstallShellServices(store.get(), std::move(host), user != nullptr ? user : "");

    // Headless without a picture wanted: the start-up runs without GL and the run
    // ends on its own. Otherwise the desktop shell draws (in a window, or on an
    // offscreen surface where there is no display).
    bool bare = options.headless && !options.screenshot;
    engine::Screen::SetSize(720, 1280);

    int exitCode = 0;
    {
        engine::App app;
        core::UiScale::WireToolkit(app);
        app::GameWiring::Boot(app.Root());
        if (options.autoplay) {
            app.Root().AddComponent<app::AutoPlayer>(
                *options.autoplay, options.autoplayLevels.value_or(app::AutoPlayer::kEveryLevel));
        }

        if (bare) {
            bool timedOut = false;
            RunBare(app, options, timedOut);
            exitCode = timedOut ? 1 : 0;
            core::PlayerPrefsMgr::FlushNow();
            std::printf("%s\n", Summary(app, timedOut).c_str());
        } else {
            ShellOptions shell;
            shell.headless = options.headless || NoDisplay();
            // An offscreen run that nobody closes needs an end.
            shell.frames = options.frames ? *options.frames : (shell.headless ? kHeadlessShellFrames : -1);
            shell.screenshot = options.screenshot.value_or("");
            shell.stop = &stopSignal;
            exitCode = RunDesktop(app, shell);
            // Whatever the cache holds reaches the disk before the program ends.
            core::PlayerPrefsMgr::FlushNow();
            std::printf("%s\n", Summary(app, false).c_str());
        }
    }
    app::GameWiring::RemoveShellServices();
    core::PlayerPrefsMgr::SetStore(nullptr);
    engine::Log::OpenFile("");
    return exitCode;
}
