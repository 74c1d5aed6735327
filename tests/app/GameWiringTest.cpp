/*
 * Boots the whole game in the test harness and checks connections between its parts: the manager
 * tables, the ads touch flag and the idle notice that hides the guide. Each test steps the harness
 * until the state it needs is reached, with a limit on the steps so a stall fails instead of
 * hanging.
 */
#include <gtest/gtest.h>

#include "app/GameWiring.h"
#include "app/ManagerTables.h"
#include "core/app/MainScript.h"
#include "core/ui/WindowManager.h"
#include "features/guide/GuidePointer.h"
#include "features/home/SplashMgr.h"
#include "features/home/SplashWnd.h"
#include "services/ads/ZoUtilsAds.h"
#include "services/fx/AutoBrightness.h"
#include "support/Harness.h"

namespace {

TEST(GameWiring, TheHarnessBootsTheGameAsTheWiringSaysWithBothTables) {
    test::Harness h;
    h.Step();
    ASSERT_NE(h.Registry(), nullptr);
    EXPECT_EQ(h.Registry()->BaseCount(), app::ManagerTables::Base().size());
    EXPECT_NE(h.Root().GetComponent<services::AutoBrightness>(), nullptr);
    // The base managers are there after one step; the game table's come later, so this waits up to
    // 300 steps.
    ASSERT_TRUE(h.StepUntil([&] { return h.Registry()->GameCount() > 0; }, 300));
    EXPECT_EQ(h.Registry()->GameCount(), app::ManagerTables::Game().size());
}

TEST(GameWiring, AClickInAWindowMarksTheAdsTouch) {
    test::Harness h;
    ASSERT_TRUE(h.StepUntil([] { return core::MainScript::OpenSplashCount() == 1; }, 30));
    h.Step();
    auto* splash = h.Registry()->Find<features::SplashMgr>()->Window();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->IsShown());
    // Checked before the tap, so that the tap is what sets the flag.
    EXPECT_FALSE(services::ZoUtilsAds::isTouch);
    h.Tap({540.0f, 960.0f});
    h.Step();
    EXPECT_TRUE(services::ZoUtilsAds::isTouch);
}

TEST(GameWiring, TheFirstTouchAfterAnIdleNoticeHidesTheGuide) {
    test::Harness h;
    h.Step();
    core::WindowManager* windows = core::WindowManager::Instance;
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return windows->IdleFired(); }, 60 * 35));
    // Read after the notice has fired, so the difference counts only what ResetIdle does.
    uint32_t before = features::GuidePointer::Generation();
    windows->ResetIdle();
    EXPECT_EQ(features::GuidePointer::Generation(), before + 1);
    EXPECT_TRUE(features::GuidePointer::Hidden());
    // No new notice has come since the first reset, so this one must leave the count at before +
    // 1.
    windows->ResetIdle();
    EXPECT_EQ(features::GuidePointer::Generation(), before + 1) << "only after a notice";
}

}  // namespace
