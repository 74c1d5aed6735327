/*
 * Runs the desktop shell in headless mode and reads back the picture it saves, then checks which
 * command-line options the parser takes and which it refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DesktopShell.h"
#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/GRoot.h"

namespace {

TEST(RenderShell, RunsFramesHeadlessAndWritesTheScreenshot) {
    // Reset at both ends, so this test neither starts from state registered by an earlier one nor
    // leaves its own behind.
    engine::ResetRegistry::ResetAllForTests();
    engine::App app;
    ShellOptions o;
    o.headless = true;
    o.frames = 3;
    o.screenshot = (std::filesystem::temp_directory_path() / "voxa-shell-test.png").string();
    // A picture left by an earlier run would let the read below pass even if this run wrote none.
    std::filesystem::remove(o.screenshot);
    EXPECT_EQ(RunDesktop(app, o), 0);
    EXPECT_EQ(app.FrameCount(), 3u);
    auto img = engine::render::PngIo::Read(o.screenshot);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 450);
    EXPECT_EQ(img->height, 800);
    std::filesystem::remove(o.screenshot);
    engine::ResetRegistry::ResetAllForTests();
}

TEST(RenderShell, OptionsAreReadOrRefused) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    } cases[] = {
        {{"--headless"}, true},         {{"--frames", "10"}, true}, {{"--frames", "-2"}, false},
        {{"--frames", "ten"}, false},   {{"--frames"}, false},      {{"--screenshot", "out/a.png"}, true},
        {{"--size", "720x1280"}, true}, {{"--size", "9x9"}, false}, {{"--bogus"}, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("voxa3d"));
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
        }
        ShellOptions o;
        std::string error;
        int i = 1;
        bool ok = ParseShellOption(int(argv.size()), argv.data(), i, o, error);
        EXPECT_EQ(ok, c.ok) << c.args[0] << " " << error;
        if (c.ok) {
            // An accepted option leaves i on the last argument it used: 1 for --headless, 2 for
            // --frames with its value 10.
            EXPECT_EQ(i, int(argv.size()) - 1);
        }
    }
}

}  // namespace
