// Draws the leaderboard window of the booted game (the local game services, the
// player signed in and ranked below every rival) and checks the picture: the own
// row on top in the player's colour, the rows of the page in the list's cream.
// VOXA_SHOT_DIR=<folder> keeps the pictures there for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DesktopShell.h"
#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "engine/render/Image.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "features/phb/PhbMgr.h"
#include "game/board/GameScene.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::render::Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("VOXA_SHOT_DIR");
    std::filesystem::path base =
        dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (base / name).string();
}

class LeaderboardShot : public ::testing::Test {
protected:
    LeaderboardShot() : h_({.screenWidth = 360, .screenHeight = 640, .boot = false}) {}

    void SetUp() override {
        engine::sdk::LocalGameServicesSettings s;
        s.playerName = "Robin";
        s.localWallSeconds = [] { return 1709294400.0; };
        engine::sdk::GameServices::Install(std::make_unique<engine::sdk::LocalGameServices>(h_.Store(), s));
        h_.Boot();
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        h_.RunFor(2.5);
        MsgSender::SendStringLong(MsgId::ReportScore, core::AppParam::LeaderboardId, 1);
        MsgSender::SendNil(MsgId::CloseVoxa3d);
        MsgSender::SendNil(MsgId::OpenPhb);
        h_.RunFor(1.0);
        mgr_ = h_.Registry()->Find<features::PhbMgr>();
        ASSERT_NE(mgr_, nullptr);
        ASSERT_NE(mgr_->Window(), nullptr);
    }
    void TearDown() override { engine::sdk::GameServices::Install(nullptr); }

    engine::render::Image Shoot(const char* name) {
        ShellOptions o;
        o.headless = true;
        o.frames = 2;
        o.width = 360;
        o.height = 640;
        o.screenshot = ShotPath(name);
        EXPECT_EQ(RunDesktop(h_.App(), o), 0);
        auto img = engine::render::PngIo::Read(o.screenshot);
        EXPECT_TRUE(img.has_value());
        if (std::getenv("VOXA_SHOT_DIR") == nullptr) {
            std::filesystem::remove(o.screenshot);
        }
        return img.value_or(engine::render::Image{});
    }

    test::Harness h_;
    features::PhbMgr* mgr_ = nullptr;
};

TEST_F(LeaderboardShot, TheOwnRowStandsOutAboveThePageOnBothTabs) {
    auto list = mgr_->Window()->Component()->GetChildAs<engine::ui::GList>("_List");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->NumItems(), 1);
    for (const char* name : {"leaderboard-week.png", "leaderboard-all.png"}) {
        engine::render::Image img = Shoot(name);
        ASSERT_EQ(img.width, 360);
        ASSERT_EQ(img.height, 640);
        // Design units at half scale: the own row is the first item (list at y 330, rows
        // 104 high), the second row follows 10 lower.
        Rgb own = At(img, 300 / 2, (330 + 52) / 2);
        Rgb rival = At(img, 300 / 2, (330 + 114 + 52) / 2);
        EXPECT_GT(own.r, 200) << name;
        EXPECT_LT(own.b, 150) << name << ": the own row is yellow";
        EXPECT_GT(rival.b, 200) << name << ": a rival's row is cream";
        mgr_->Window()->Component()->GetChildAs<engine::ui::GButton>("_AllBtn")->FireClick();
        h_.Step(4);
    }
}

// The rank tip comes in over the top of the screen and goes by itself.
TEST_F(LeaderboardShot, TheRankTipShowsAsAPurpleBanner) {
    MsgSender::SendNil(MsgId::ClosePhb);
    MsgSender::SendInt(MsgId::ShowScoreTip, 7);
    h_.RunFor(0.5);
    engine::render::Image img = Shoot("leaderboard-tip.png");
    ASSERT_EQ(img.width, 360);
    // The banner below its text (design 400, 238), at half scale.
    Rgb banner = At(img, 400 / 2, 238 / 2);
    EXPECT_GT(banner.b, 180);
    EXPECT_GT(banner.r, 120);
    EXPECT_LT(banner.g, 150) << "purple";
}

}  // namespace
