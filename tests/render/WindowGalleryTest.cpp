// The window gallery: every window of the game drawn over a level in play, in Chinese,
// English and Arabic, as a player first sees it. Each picture must show its window (it
// differs from the bare level in a good part of the screen). VOXA_SHOT_DIR=<folder> keeps
// the pictures there (gallery-<language>-<window>.png) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopShell.h"
#include "app/Gallery.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "core/ui/BaseWindow.h"
#include "engine/render/Image.h"
#include "game/play/GameController.h"
#include "support/Harness.h"

namespace {

constexpr int kW = 360, kH = 640;

std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("VOXA_SHOT_DIR");
    std::filesystem::path base =
        dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (base / name).string();
}

// A booted game at level 2 (past the first-run guide) in the language, its level landed.
class Gallery {
public:
    Gallery(const char* language, const app::GalleryWindow& window)
        : h_({.screenWidth = kW,
              .screenHeight = kH,
              .localWallStart = app::kGalleryWallStart,
              .boot = false}) {
        app::GalleryBaseState(h_.Store());
        if (window.setUp != nullptr) {
            window.setUp(h_.Store());
        }
        core::LanguageSettings::Set(language);
        h_.Boot();
        ready_ = h_.StepUntil([this] { return app::GalleryLevelReady(Controller()); }, 900);
    }
    ~Gallery() { kept_.clear(); }
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // Opens the window as the game's gallery does.
    void Open(const app::GalleryWindow& window) {
        app::GalleryStage stage{*Controller(), kept_};
        window.open(stage);
    }

    bool Ready() const { return ready_; }
    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    test::Harness& H() { return h_; }

    engine::render::Image Shoot(const std::string& name) {
        ShellOptions o;
        o.headless = true;
        o.frames = 2;
        o.width = kW;
        o.height = kH;
        o.screenshot = ShotPath(name);
        EXPECT_EQ(RunDesktop(h_.App(), o), 0);
        auto img = engine::render::PngIo::Read(o.screenshot);
        EXPECT_TRUE(img.has_value()) << name;
        if (std::getenv("VOXA_SHOT_DIR") == nullptr) {
            std::filesystem::remove(o.screenshot);
        }
        return img.value_or(engine::render::Image{});
    }

private:
    test::Harness h_;
    std::vector<std::unique_ptr<core::BaseWindow>> kept_;
    bool ready_ = false;
};

// The share of pixels that differ clearly between two pictures of one size.
double Changed(const engine::render::Image& a, const engine::render::Image& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) {
        return 0.0;
    }
    int changed = 0;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 60 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / ((a.width / 2) * (a.height / 2));
}

class WindowGallery : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowGallery, EveryWindowShowsOverTheLevel) {
    const std::string language = GetParam();
    const auto windows = app::GalleryWindows();
    ASSERT_FALSE(windows.empty());
    ASSERT_STREQ(windows.front().name, "level") << "the first picture is the bare level";
    engine::render::Image bare;
    {
        Gallery g(GetParam(), windows.front());
        ASSERT_TRUE(g.Ready());
        bare = g.Shoot("gallery-" + language + "-level.png");
        ASSERT_EQ(bare.width, kW);
    }
    for (const app::GalleryWindow& w : windows.subspan(1)) {
        Gallery g(GetParam(), w);
        ASSERT_TRUE(g.Ready()) << w.name;
        g.Open(w);
        g.H().RunFor(app::kGallerySettleSeconds);
        engine::render::Image img = g.Shoot("gallery-" + language + "-" + w.name + ".png");
        EXPECT_GT(Changed(bare, img), 0.04) << language << " " << w.name << ": the window does not show";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowGallery,
                         ::testing::Values("ChineseSimplified", "English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
