/*
 * Runs the GoogleSDK component against local game services that keep their data in a memory store.
 * Sign-ins and score requests are answered while the app steps, so a test starts a request, steps,
 * and then reads what its callback wrote. The tests follow the delayed silent sign-in, who is
 * answered while a sign-in runs, what gets through signed in and signed out, and what becomes of
 * answers once the component is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "services/host/GoogleSDK.h"

namespace {

using services::GoogleSDK;

constexpr const char* kBoard = "CgkIabcdefghijklmn";

// GoogleSDK on an object of its own in a bare app with a scheduler, over the local
// game services.
class HostGoogleSdk : public ::testing::Test {
protected:
    // The scheduler and the services are there before the component is added. Silent sign-in is
    // off, so no test is signed in behind its back, and the wall time is fixed, so results do not
    // depend on the day of the run.
    HostGoogleSdk() {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        app_ = std::make_unique<engine::App>(&clock_);
        app_->Root().AddComponent<engine::Scheduler>();
        engine::sdk::LocalGameServicesSettings s;
        s.silentSignIn = false;
        s.localWallSeconds = [] { return 1709726400.0; };
        auto gs = std::make_unique<engine::sdk::LocalGameServices>(store_, s);
        gs_ = gs.get();
        engine::sdk::GameServices::Install(std::move(gs));
        obj_ = &app_->GetScene().Create("UserSDK");
        sdk_ = &obj_->AddComponent<GoogleSDK>();
    }
    ~HostGoogleSdk() override {
        // The app and its components go first, before the statics are reset.
        app_.reset();
        engine::Log::SetStderr(true);
        engine::ResetRegistry::ResetAllForTests();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_.Advance(1.0 / 60.0);
            app_->Step();
        }
    }

    engine::MemoryPrefStore store_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::App> app_;
    // Owned by GameServices; not to be used once a test has installed other services, as the
    // silent sign-in test does.
    engine::sdk::LocalGameServices* gs_ = nullptr;
    engine::GameObject* obj_ = nullptr;
    GoogleSDK* sdk_ = nullptr;
};

TEST_F(HostGoogleSdk, TwoSecondsAfterStartASilentSignInIsTried) {
    // An account the silent sign-in finds.
    store_.SetString("gs.playerId", "player-12345678");
    // The fixture's services refuse a silent sign-in, so new ones that allow it are installed over
    // the same store, which already holds the player id.
    engine::sdk::LocalGameServicesSettings s;
    s.silentSignIn = true;
    engine::sdk::GameServices::Install(std::make_unique<engine::sdk::LocalGameServices>(store_, s));
    // 60 frames of 1/60 s are one second. The next 70 bring it to 130 frames, about 2.17 s, just
    // past the two-second delay.
    Step(60);
    EXPECT_FALSE(sdk_->Status()) << "one second in";
    Step(70);
    EXPECT_TRUE(sdk_->Status());
    EXPECT_EQ(sdk_->GetID(), std::optional<std::string>("player-12345678"));
}

TEST_F(HostGoogleSdk, ARunningSignInAnswersOnlyItsOwnCaller) {
    std::vector<int> answers;
    EXPECT_TRUE(sdk_->Login_Zhudong([&](bool b) { answers.push_back(b ? 1 : 0); }));
    EXPECT_TRUE(sdk_->signingIn);
    // A request made during a running sign-in returns true, but its callback is not kept: after
    // the step only the first caller's 1 is in the list.
    EXPECT_TRUE(sdk_->Login_JinMo([&](bool b) { answers.push_back(b ? 10 : 20); }));
    Step();
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(sdk_->signingIn);
    // Signed in now: the answer is at once.
    sdk_->Login_JinMo([&](bool b) { answers.push_back(b ? 10 : 20); });
    // No step lies between the request and this check, so the 10 was added during the call itself.
    EXPECT_EQ(answers, (std::vector<int>{1, 10}));
}

TEST_F(HostGoogleSdk, AFailedSignInAnswersFalseAndNothingIsReported) {
    gs_->SetSignInFails(true);
    std::vector<bool> answers;
    sdk_->Login_Zhudong([&](bool b) { answers.push_back(b); });
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(sdk_->Status());
    // Without a sign-in the score is not passed on, and the board still reads 0 for the player.
    sdk_->ReportScore(30, kBoard);
    sdk_->SetAchievement("first-win", 100);
    EXPECT_EQ(gs_->PlayerScore(kBoard, engine::sdk::ScoreTime::AllTime), 0);
    EXPECT_EQ(sdk_->GetName(), std::nullopt);
}

TEST_F(HostGoogleSdk, SignedInTheScoresReachTheLeaderboard) {
    // A null callback is allowed; the sign-in then shows only in Status().
    sdk_->Login_Zhudong(nullptr);
    Step();
    ASSERT_TRUE(sdk_->Status());
    sdk_->ReportScore(42, kBoard);
    sdk_->SetAchievement("first-win", 100);
    // Steps add up: 3 and then 2 are read back below as a progress of 5.
    sdk_->SetAchievementStep("ten-wins", 3);
    sdk_->SetAchievementStep("ten-wins", 2);
    engine::sdk::ScorePage page;
    // The callback fills the local page by reference, so page must live through the step that
    // brings the answer.
    sdk_->LoadScores(kBoard, engine::sdk::ScoreStart::TopScores, engine::sdk::ScoreTime::Weekly,
                     [&](const engine::sdk::ScorePage& p) { page = p; });
    Step();
    ASSERT_TRUE(page.valid);
    ASSERT_TRUE(page.playerScore.has_value());
    EXPECT_EQ(page.playerScore->score, 42);
    EXPECT_LE(page.scores.size(), 30u);
    EXPECT_DOUBLE_EQ(gs_->AchievementProgress("first-win"), 100.0);
    EXPECT_DOUBLE_EQ(gs_->AchievementProgress("ten-wins"), 5.0);
    sdk_->ShowingLeaderboard();
    EXPECT_EQ(gs_->ScreensShown(), std::vector<std::string>{"leaderboards"});
    EXPECT_TRUE(sdk_->SignOut());
    EXPECT_FALSE(sdk_->Status());
}

// An answer that comes after the component went does nothing.
TEST_F(HostGoogleSdk, AnswersAfterTheComponentWentDoNothing) {
    int called = 0;
    // Both requests are still open when the object is destroyed. The 200 frames are about 3.3 s,
    // so the two-second sign-in delay from the start runs out in that time too.
    sdk_->Login_Zhudong([&](bool) { ++called; });
    sdk_->LoadScores(kBoard, engine::sdk::ScoreStart::TopScores, engine::sdk::ScoreTime::AllTime,
                     [&](const engine::sdk::ScorePage&) { ++called; });
    app_->GetScene().Destroy(*obj_);
    Step(200);
    EXPECT_EQ(called, 0);
}

}  // namespace
