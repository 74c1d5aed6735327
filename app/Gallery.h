#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {
class BaseWindow;
}
namespace engine {
class App;
class IPrefStore;
}  // namespace engine
namespace game {
class GameController;
}

namespace app {

// What a window of the gallery is opened in: the running game, and a shelf for the
// windows that screens not in the game yet would open (they stay until the picture
// is taken).
struct GalleryStage {
    game::GameController& controller;
    std::vector<std::unique_ptr<core::BaseWindow>>& kept;
};

// One window of the gallery: its name (the picture's), the saved state the game
// boots with for it, if any, and how it is opened once the level stands.
struct GalleryWindow {
    const char* name;
    void (*setUp)(engine::IPrefStore& store);
    void (*open)(GalleryStage& stage);
};

// Every window of the game, each in a state a player meets it in. The first, "level",
// opens nothing: it is the bare level every other picture is drawn over.
std::span<const GalleryWindow> GalleryWindows();

// The state every picture starts from, before a window's own: level 2 in play, past
// the first-run guide.
void GalleryBaseState(engine::IPrefStore& store);

// The game's level is on the screen, its tiles landed.
bool GalleryLevelReady(const game::GameController* controller);

// How long a window is given after it opened: its entry transition ends well within.
inline constexpr double kGallerySettleSeconds = 1.2;
// The local wall clock of every picture (2024-03-01 12:00:00), so timers read the same.
inline constexpr double kGalleryWallStart = 1709294400.0;

struct GalleryRun {
    std::string dir;
    // Language codes ("zh", "en", "ar", or a locale file's code); each gives <window>-<code>.png.
    std::vector<std::string> languages;
    int width = 540;
    int height = 960;
    // Draws the app's next frames offscreen and writes the last one to file; false on failure.
    std::function<bool(engine::App& app, const std::string& file, const std::string& fileCode)> shoot;
};

// Boots the game afresh for every window and language, opens the window, lets it
// settle and has it drawn. Answers the process exit code (0 when every picture was written).
int RunGallery(const GalleryRun& run);

}  // namespace app
