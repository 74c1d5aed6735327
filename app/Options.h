#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of voxa3d.
struct Options {
    std::optional<std::string> dataDir;
    bool headless = false;
    // Frames to run before exiting; none: run until the start-up is done (headless)
    // or the window closes.
    std::optional<int32_t> frames;
    // Taps the game makes by itself while a level is in play.
    std::optional<int32_t> autoplay;
    // Levels the game wins by itself before it stays on the home screen; none: every level.
    std::optional<int32_t> autoplayLevels;
    // The desktop host's answer to the notch request; none: no answer (fit 0).
    std::optional<int32_t> fitHeight;
    std::optional<std::string> screenshot;
    // --gallery DIR: pictures of every window into DIR, then exit; --lang CODE for one
    // language only (otherwise Chinese, English and Arabic).
    std::optional<std::string> gallery;
    std::optional<std::string> lang;
    bool help = false;

    // Unknown options, ignored with a warning each.
    std::vector<std::string> warnings;
    // A known option with a missing or bad value; the program stops on it.
    std::string error;

    static Options Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace app
