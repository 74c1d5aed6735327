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

#include "app/DesktopShell.h"
#include "app/GameWiring.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "engine/render/Image.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/windows/ClaimLifeWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;

// Exactly 9:16 (360 / 640 = 0.5625), so the picture needs no letterbox bars. Bars would be alike
// in both pictures and dilute the share that Changed measures.
constexpr int kW = 360, kH = 640;

// One picture to take: name goes into the file name and the failure message, and open brings the
// window up on a booted game, by a message or by a call on the controller.
struct Window {
    const char* name;
    std::function<void(game::GameController&)> open;
};

// The desktop's ads over the level: a rewarded house ad counting down, or the bottom
// banner with the big banner at the top.
void OpenDesktopAds(bool fullScreen) {
    using engine::sdk::AdEvent;
    using engine::sdk::AdEventKind;
    using engine::sdk::AdFormat;
    // Comes before the lookup, which needs the desktop network to be in place.
    app::GameWiring::InstallDesktopAds();
    auto* max = engine::sdk::AdNetworks::As<engine::sdk::DesktopAdNetwork>(engine::sdk::AdNetworks::kMax);
    if (fullScreen) {
        int32_t ad = max->Load(AdFormat::Rewarded, "gallery");
        // The Loaded event is delivered by hand instead of waited for, so the ad can be shown
        // within the same call. It carries the number that Load returned, which ties it to that
        // request.
        max->Deliver(AdEvent{AdEventKind::Loaded, AdFormat::Rewarded, "gallery", ad, {}, {}, {}});
        max->Show(AdFormat::Rewarded, "gallery", ad);
        return;
    }
    // The two banners stand at opposite edges, so one picture covers both formats. Each is
    // created, reported as loaded and only then shown.
    for (auto [format, place] : {std::pair{AdFormat::Banner, engine::sdk::AdPlace::kBottomCenter},
                                 std::pair{AdFormat::BigBanner, engine::sdk::AdPlace::kTopCenter}}) {
        int32_t banner = max->CreateBanner(format, "gallery", place);
        max->Deliver(AdEvent{AdEventKind::Loaded, format, "gallery", banner, {}, {}, {}});
        max->ShowBanner(banner);
    }
}

// The level entry opens nothing and the test skips it, since its picture is the bare one the
// others are compared with. FailVoxa3d carries a number that tells the two continue entries apart.
const Window kWindows[] = {
    {"level", [](game::GameController&) {}},
    {"pause", [](game::GameController&) { MsgSender::SendNil(MsgId::Pause); }},
    {"settings", [](game::GameController&) { MsgSender::SendNil(MsgId::OpenSettingWnd); }},
    {"language", [](game::GameController&) { MsgSender::SendNil(MsgId::OpenLanguageWnd); }},
    {"exit", [](game::GameController&) { MsgSender::SendNil(MsgId::OpenExitWnd); }},
    {"leaderboard", [](game::GameController&) { MsgSender::SendNil(MsgId::OpenPhb); }},
    {"continue", [](game::GameController&) { MsgSender::SendInt(MsgId::FailVoxa3d, 1); }},
    {"time-continue", [](game::GameController&) { MsgSender::SendInt(MsgId::FailVoxa3d, 2); }},
    {"level-won", [](game::GameController& c) { c.Win(); }},
    {"game-over", [](game::GameController& c) { c.ShowGameOver(); }},
    {"claim-tips", [](game::GameController& c) { c.OpenClaimTips(); }},
    {"claim-back", [](game::GameController& c) { c.OpenClaimBack(); }},
    {"house-ad", [](game::GameController&) { OpenDesktopAds(true); }},
    {"ad-banners", [](game::GameController&) { OpenDesktopAds(false); }},
};

std::string ShotPath(const std::string& name) {
    // Without VOXA_SHOT_DIR the pictures go to the system's temporary folder, and Shoot deletes
    // them once read.
    const char* dir = std::getenv("VOXA_SHOT_DIR");
    std::filesystem::path base =
        dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (base / name).string();
}

// A booted game at level 2 (past the first-run guide) in the language, its level landed.
class Gallery {
public:
    // Boot is held back until the guide mark, the level and the language are stored, so the game
    // starts with them.
    explicit Gallery(const char* language) : h_({.screenWidth = kW, .screenHeight = kH, .boot = false}) {
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(game::GameState::kLevelKey, 2);
        core::LanguageSettings::Set(language);
        h_.Boot();
        // Controller, window and board may each be absent while the game starts, hence the check
        // at every link. The level counts as landed when the board is not empty and no drop-in is
        // pending; ready_ keeps the outcome for the test to assert.
        ready_ = h_.StepUntil(
            [this] {
                game::Voxa3dGameWnd* w = Controller() != nullptr ? Controller()->Window() : nullptr;
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900);
    }

    bool Ready() const { return ready_; }
    // Null until the registry exists and holds a controller, so the test asserts Ready before it
    // uses the pointer.
    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    test::Harness& H() { return h_; }

    // Runs the shell for two frames on the game already in h_, then reads the saved picture back
    // from disk. A failed read records a test failure and returns an empty image, which Changed
    // treats as no difference.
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
    bool ready_ = false;
};

// The share of pixels that differ clearly between two pictures of one size.
double Changed(const engine::render::Image& a, const engine::render::Image& b) {
    // Pictures of different sizes, or an empty one, count as unchanged. The test wants a share
    // above 0.04, so 0 fails it instead of passing by accident.
    if (a.width != b.width || a.height != b.height || a.width == 0) {
        return 0.0;
    }
    int changed = 0;
    // Samples every second pixel of every second row: at 360 x 640 that is 180 * 320 = 57,600
    // samples, so a window must change more than 2,304 of them.
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            // Sums the differences of the first three channels, from 0 to 765. A shift of 20 in
            // each gives 60 and does not count; 21 in each gives 63 and does.
            const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 60 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / ((a.width / 2) * (a.height / 2));
}

class WindowGallery : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowGallery, EveryWindowShowsOverTheLevel) {
    const std::string language = GetParam();
    engine::render::Image bare;
    {
        // The inner scope ends this game before the next one boots; only its picture lives on.
        Gallery g(GetParam());
        ASSERT_TRUE(g.Ready());
        bare = g.Shoot("gallery-" + language + "-level.png");
        ASSERT_EQ(bare.width, kW);
    }
    for (const Window& w : kWindows) {
        if (std::string(w.name) == "level") {
            continue;
        }
        // Each window gets a fresh game, so nothing opened by the entry before can show up in its
        // picture.
        Gallery g(GetParam());
        ASSERT_TRUE(g.Ready()) << w.name;
        w.open(*g.Controller());
        // Lets the game run on before the shot, so the window is not caught in its first frame.
        g.H().RunFor(1.2);
        engine::render::Image img = g.Shoot("gallery-" + language + "-" + w.name + ".png");
        EXPECT_GT(Changed(bare, img), 0.04) << language << " " << w.name << ": the window does not show";
    }
    // The lives window, which the home screen opens.
    Gallery g(GetParam());
    ASSERT_TRUE(g.Ready());
    // The test itself owns this window, so the pointer has to stay alive until the picture is
    // taken.
    auto lives = std::make_unique<game::ClaimLifeWnd>();
    lives->Open();
    g.H().RunFor(1.2);
    engine::render::Image img = g.Shoot("gallery-" + language + "-claim-life.png");
    EXPECT_GT(Changed(bare, img), 0.04) << language << " claim-life: the window does not show";
    lives.reset();
}

// The language doubles as the test's name suffix. GoogleTest accepts only letters, digits and
// underscores there, so a value with a hyphen would need mapping first.
INSTANTIATE_TEST_SUITE_P(Languages, WindowGallery,
                         ::testing::Values("ChineseSimplified", "English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
