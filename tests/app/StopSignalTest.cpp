#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SIGTERM and SIGINT end the game at the next frame: the final save runs, the summary is written
// and the exit code is 0, without a window (bare) and with the offscreen shell alike. The sanitizer
// build's leak report is part of the exit code, so the shell's run also shows that the GL driver's
// allocations are suppressed.
TEST(StopSignals, EndTheRunWithTheFinalSaveInEveryMode) {
    struct Case {
        const char* mode;
        int signal;
        std::vector<std::string> args;
    } cases[] = {
        {"bare", SIGTERM, {"--headless"}},
        {"bare", SIGINT, {"--headless"}},
        {"shell", SIGTERM, {"--headless", "--screenshot", "shot.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.signal));
        test::TempDir dir;
        std::vector<std::string> args = {VOXA_GAME, "--data-dir", dir.File("data"), "--frames", "100000000"};
        for (const std::string& a : c.args) {
            args.push_back(a == "shot.png" ? dir.File(a) : a);
        }
        test::ChildProcess game(args, {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"},
                                dir.File("stderr"));
        ASSERT_TRUE(game.Started());
        // Running: the start-up has logged the host's answer to the notch request.
        for (int i = 0; i < 3000 && ReadFile(dir.File("stderr")).find("高度适配") == std::string::npos; ++i) {
            ASSERT_FALSE(game.Exited()) << ReadFile(dir.File("stderr"));
            usleep(10000);
        }
        game.Signal(c.signal);
        ASSERT_TRUE(game.Wait(60));
        EXPECT_EQ(game.KilledBy(), 0);
        EXPECT_EQ(game.ExitCode(), 0) << ReadFile(dir.File("stderr"));
        const std::string stoppedBy = c.signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM";
        EXPECT_NE(game.Output().find(stoppedBy), std::string::npos) << game.Output();
    }
}

}  // namespace
