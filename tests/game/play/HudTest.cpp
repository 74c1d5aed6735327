/*
 * Runs the parts of the game window's display against the real UI package: the clock, the combo,
 * the flying stars and the star counter. The parts are driven by Tick with a time in milliseconds
 * and share GameState::play, where the clock reads the time left and the combo adds its stars.
 * Results are read back from that state, from the UI elements and from the sounds and fail
 * messages a spy records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/bus/MsgHandler.h"
#include "core/bus/ObjectPool.h"
#include "core/data/Random.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"
#include "game/play/ComboDisplay.h"
#include "game/play/StarFlights.h"
#include "game/play/StarLabel.h"
#include "game/play/TimeBar.h"
#include "game/play/V3DStar.h"
#include "game/state/GameState.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::MsgId;
using game::GameState;

// The game window's component from the shipped package "Brella", on the UI root,
// with a spy on the sounds and the fail message.
class Hud : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // The package must be loaded before CreateObject can find the window in it.
        ASSERT_NE(engine::ui::UIPackage::AddPackage("UI/Brella"), nullptr);
        window_ = std::dynamic_pointer_cast<engine::ui::GComponent>(
            engine::ui::UIPackage::CreateObject("Brella", "Voxa3dGameWnd"));
        ASSERT_NE(window_, nullptr);
        engine::ui::GRoot::Inst().AddChild(window_);
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        spy_->Watch(MsgId::PlayClipSound).Watch(MsgId::FailVoxa3d);
    }
    void TearDown() override {
        spy_.reset();
        BusFixture::TearDown();
    }

    int Sounds(std::string_view clip) const {
        int n = 0;
        for (const auto& seen : spy_->All()) {
            n += seen.id == MsgId::PlayClipSound && seen.text == clip ? 1 : 0;
        }
        return n;
    }
    // Ticks of 100 ms for ms milliseconds.
    template <class Part>
    static void Run(Part& part, float ms) {
        // A remainder still costs a full tick: 250 ms would run three ticks, 300 ms in all. The
        // tests use multiples of 100.
        for (float t = 0.0f; t < ms; t += 100.0f) {
            part.Tick(100.0f);
        }
    }

    std::shared_ptr<engine::ui::GComponent> window_;
    std::unique_ptr<test::BusSpy> spy_;
};

TEST_F(Hud, TheClockStartsWithTheFirstStarAlarmsAtThirtySecondsAndFailsOnceAtZero) {
    GameState::play.timeLimitMs = 180000;
    GameState::play.timeLeftMs = 180000;
    game::TimeBar bar(window_, window_->GetChild("_StarRoot"));
    ASSERT_NE(bar.Bar(), nullptr);
    // Ten seconds pass without a star, so the clock must not have moved and the bar is still full.
    Run(bar, 10000.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 180000);
    EXPECT_TRUE(bar.Bar()->Visible());
    EXPECT_DOUBLE_EQ(bar.Bar()->Value(), bar.Bar()->Max());
    EXPECT_EQ(window_->GetChildByPath("_TimeBar._TimeLabel")->Text(), "03:00");

    GameState::AddLevelStars(1);
    // 180000 - 149900 leaves 30100, one tick before the alarm. The single tick after it lands
    // exactly on 30000.
    Run(bar, 149900.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 30100);
    EXPECT_EQ(Sounds(game::TimeBar::kAlarmSound), 0);
    bar.Tick(100.0f);
    EXPECT_EQ(Sounds(game::TimeBar::kAlarmSound), 1);
    EXPECT_TRUE(window_->GetTransition("ShowDie")->Playing());
    // This leaves 100 ms, so the next tick is the one that reaches zero.
    Run(bar, 29900.0f);
    EXPECT_EQ(spy_->Count(MsgId::FailVoxa3d), 0);
    bar.Tick(100.0f);
    // Five more seconds at zero must bring neither a second fail nor a second alarm.
    Run(bar, 5000.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 0);
    EXPECT_EQ(spy_->Count(MsgId::FailVoxa3d), 1);
    EXPECT_EQ(spy_->All().back().value, 2);
    EXPECT_EQ(Sounds(game::TimeBar::kAlarmSound), 1);
}

TEST_F(Hud, AnUntimedLevelHidesTheBarAndAZeroLimitNeverFails) {
    game::TimeBar bar(window_, window_->GetChild("_StarRoot"));
    // The star would start the clock, so a standing clock below is due to the limit and not to a
    // missing star.
    GameState::AddLevelStars(1);
    // A limit of -1 hides the bar, while a limit of 0 shows it but still never fails.
    GameState::play.timeLimitMs = -1;
    GameState::play.timeLeftMs = -1;
    Run(bar, 5000.0f);
    EXPECT_FALSE(bar.Bar()->Visible());
    GameState::play.timeLimitMs = 0;
    GameState::play.timeLeftMs = 0;
    Run(bar, 5000.0f);
    EXPECT_TRUE(bar.Bar()->Visible());
    EXPECT_EQ(spy_->Count(MsgId::FailVoxa3d), 0);
    // A frozen clock (the board is cleared) stands still.
    GameState::play.timeLimitMs = 60000;
    GameState::play.timeLeftMs = 40000;
    GameState::play.timerFrozen = true;
    Run(bar, 5000.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 40000);
}

TEST_F(Hud, AFullTrayHoldsTheClockSoThatTheLevelFailsOnlyOnce) {
    GameState::play.timeLimitMs = 60000;
    GameState::play.timeLeftMs = 300;
    GameState::AddLevelStars(1);
    bool trayLocked = true;
    game::TimeBar bar(window_, window_->GetChild("_StarRoot"));
    // The hook captures the flag by reference, so changing trayLocked later takes effect without
    // setting the hook again.
    bar.holds = [&] { return trayLocked; };
    // One second would use up the 300 ms left if the hook didn't hold the clock.
    Run(bar, 1000.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 300);
    EXPECT_EQ(spy_->Count(MsgId::FailVoxa3d), 0);
    // The tray given back, the clock goes on and still fails when it runs out.
    trayLocked = false;
    Run(bar, 1000.0f);
    EXPECT_EQ(GameState::play.timeLeftMs, 0);
    EXPECT_EQ(spy_->Count(MsgId::FailVoxa3d), 1);
}

// Whole steps of 24000 ms count: 47999 gives one star and 48000 two. A time below zero gives none
// instead of taking stars away.
TEST_F(Hud, TheTimeLeftBecomesAStarForEveryWhole24Seconds) {
    const struct {
        int64_t leftMs;
        int32_t stars;
    } cases[] = {{50000, 2}, {47999, 1}, {48000, 2}, {23999, 0}, {0, 0}, {-5000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::TimeBar::BonusStars(c.leftMs), c.stars) << c.leftMs;
    }
    game::TimeBar bar(window_, window_->GetChild("_StarRoot"));
    GameState::play.timeLimitMs = 180000;
    GameState::play.timeLeftMs = 50000;
    GameState::play.levelStars = 3;
    bar.ConvertToStars();
    // Three stars plus two for 50000 ms. The 2000 ms that make no full star are dropped as well,
    // as the time left goes to 0.
    EXPECT_EQ(GameState::play.levelStars, 5);
    EXPECT_EQ(GameState::play.timeLeftMs, 0);
}

TEST_F(Hud, QuickTriplesGrowTheComboAndItsStarsAndTheComboEndsWhenItsWindowRunsOut) {
    game::ComboDisplay combo(window_);
    ASSERT_NE(combo.Bar(), nullptr);
    combo.Hide();
    // Each triple pays the combo count it reaches: 1, then 1 + 2 = 3, then 3 + 3 = 6.
    const int32_t expectedStars[] = {1, 3, 6};
    for (int step = 0; step < 3; ++step) {
        combo.Add(1);
        EXPECT_EQ(GameState::play.levelStars, expectedStars[step]) << step;
        EXPECT_EQ(combo.ShownLabel(), step);
        // Label numbers start at 0 while the text shows the count, so label 2 reads "cx3".
        auto label = window_->GetChildByPath("_ComboCom._Label._title" + std::to_string(step));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), "cx" + std::to_string(step + 1));
        EXPECT_TRUE(label->Visible());
        if (step > 0) {
            EXPECT_FALSE(
                window_->GetChildByPath("_ComboCom._Label._title" + std::to_string(step - 1))->Visible());
        }
        EXPECT_DOUBLE_EQ(combo.Bar()->Max(), game::ComboDisplay::WindowMs(step));
        // Five seconds stay within the windows of 11 and 10 seconds, so the combo goes on. The
        // wait is left out after the third triple, so that its window is still whole for the check
        // below.
        if (step < 2) {
            Run(combo, 5000.0f);
        }
    }
    EXPECT_EQ(GameState::play.comboCount, 3);
    // After the third, 9 s for the next.
    Run(combo, 8900.0f);
    EXPECT_EQ(GameState::play.comboCount, 3);
    // 8900 + 200 is 9100 ms, just past the window of 9000. Stars already earned stay.
    Run(combo, 200.0f);
    EXPECT_EQ(GameState::play.comboCount, 0);
    EXPECT_EQ(GameState::play.levelStars, 6);
    EXPECT_TRUE(window_->GetTransition("HideCombo")->Playing());
}

TEST_F(Hud, TwoTriplesInOnePassCountTwoStepsAndLaterStepsKeepTheLastWindowAndLabel) {
    game::ComboDisplay combo(window_);
    combo.Add(2);
    EXPECT_EQ(GameState::play.comboCount, 2);
    // Both triples raise the count, but the pass pays once for the count it reaches, 2, not 1 + 2.
    EXPECT_EQ(GameState::play.levelStars, 2);
    // The window shrinks by a second for each step and stays at 8 seconds from step 3 on.
    const float windows[] = {11000.0f, 10000.0f, 9000.0f, 8000.0f, 8000.0f, 8000.0f};
    for (int32_t step = 0; step < 6; ++step) {
        EXPECT_FLOAT_EQ(game::ComboDisplay::WindowMs(step), windows[step]) << step;
    }
    for (int i = 0; i < 4; ++i) {
        combo.Add(1);
    }
    // Six triples would point to label 5, but the index stops at 4 and that label's text carries
    // the real count.
    EXPECT_EQ(combo.ShownLabel(), 4);
    EXPECT_EQ(window_->GetChildByPath("_ComboCom._Label._title4")->Text(), "cx6");
}

TEST_F(Hud, AStarFliesToTheCounterAndIsReportedOnceWhenItArrives) {
    // A fixed seed makes random draws repeat, so the time limit below gives the same result on
    // each run.
    core::Random::Seed(7);
    int arrived = 0;
    {
        game::StarFlights flights([&] { ++arrived; });
        const glm::vec2 target{64.0f, 76.0f};
        flights.Add(target, {300.0f, 1050.0f}, 1);
        flights.Add(target, {500.0f, 1050.0f}, 1);
        ASSERT_EQ(flights.Count(), 2u);
        const game::V3DStar* star = flights.At(0);
        ASSERT_NE(star->Icon(), nullptr);
        EXPECT_EQ(star->Icon()->Position(), glm::vec2(300.0f, 1050.0f));
        float ms = 0.0f;
        // The limit of 5000 ms ends the loop if a star never arrives, and the count check below
        // then fails instead of the test hanging.
        while (flights.Count() > 0 && ms < 5000.0f) {
            flights.Tick(16.0f);
            ms += 16.0f;
        }
        EXPECT_EQ(flights.Count(), 0u);
        // One report for each star, although Tick runs many more times than that.
        EXPECT_EQ(arrived, 2);
        EXPECT_LT(ms, 2000.0f);
        // The burst at the counter, with its sound.
        EXPECT_EQ(Sounds("3DTRX_星星收获"), 2);
    }
    // Back in the pool, their icons parked out of sight.
    core::TypePool& pool = core::ObjectPool::Instance().PoolOf<game::V3DStar>();
    // Both stars are idle in the pool, so each was given back exactly once.
    EXPECT_EQ(pool.IdleCount(), 2u);
}

TEST_F(Hud, TheStarCounterShowsWhatItIsGiven) {
    game::StarLabel label(window_);
    label.Set(12);
    EXPECT_EQ(window_->GetChild("_StarLabel")->Text(), "12");
    // Reset shows a zero and doesn't clear the text.
    label.Reset();
    EXPECT_EQ(window_->GetChild("_StarLabel")->Text(), "0");
}

}  // namespace
