#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/IGameServices.h"

namespace engine {
class IPrefStore;
}

namespace engine::sdk {

struct LocalGameServicesSettings {
    // The player's account name.
    std::string playerName = "Player";
    // Where the rival players come from: the same seed gives the same rivals.
    uint64_t seed = 20240101;
    // Whether a silent sign-in finds the local account (true after the first sign-in
    // on a phone; the desktop's local account is always there).
    bool silentSignIn = true;
    // The local wall clock in seconds since 1970; none reads engine::Time.
    std::function<double()> localWallSeconds;
};

// A game-services stand-in with a real leaderboard kept in the preference store:
// the player's best scores (all time, this week, today), and 30 rival players whose
// scores grow day by day from the seed, the same on every run. Pages are ranked
// best first (ties by player id). Every answer comes at the next frame; a test may
// hold the answers back (answers that never come) or make sign-in fail.
class LocalGameServices : public IGameServices {
public:
    static constexpr int32_t kRivals = 30;

    LocalGameServices(IPrefStore& store, LocalGameServicesSettings settings);

    // Test controls.
    void SetSignInFails(bool fails) { signInFails_ = fails; }
    // While held, answers wait; ReleaseAnswers posts them in order.
    void HoldAnswers(bool hold) { hold_ = hold; }
    void ReleaseAnswers();
    size_t HeldAnswers() const { return held_.size(); }
    // What the SDK's own screens would have shown, for tests: "achievements", "leaderboards".
    const std::vector<std::string>& ScreensShown() const { return screens_; }

    // The day since 1970 on the local wall clock, and its Monday-based week.
    int64_t Day() const;
    static int64_t WeekOf(int64_t day);
    // A rival's score over a time on a day (its gains summed from the first day).
    int64_t RivalScore(int32_t rival, ScoreTime time, int64_t day) const;
    std::string RivalId(int32_t rival) const;

    void Activate() override;
    void Authenticate(bool interactive, std::function<void(bool)> done) override;
    bool IsSignedIn() const override;
    void SignOut() override;
    std::string PlayerId() const override;
    std::string PlayerName() const override { return settings_.playerName; }
    void SetPopupsAtTop() override {}
    void ReportScore(const std::string& leaderboardId, int64_t score) override;
    void ReportProgress(const std::string& achievementId, double progress) override;
    void IncrementAchievement(const std::string& achievementId, int32_t steps) override;
    void LoadScores(const std::string& leaderboardId, ScoreStart start, ScoreTime time, int32_t rowCount,
                    std::function<void(const ScorePage&)> done) override;
    void LoadMore(const std::string& token, int32_t rowCount,
                  std::function<void(const ScorePage&)> done) override;
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(const std::vector<PlayerProfile>&)> done) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;

    // The player's score over a time; 0 when there is none.
    int64_t PlayerScore(const std::string& leaderboardId, ScoreTime time) const;
    // The achievement's stored progress.
    double AchievementProgress(const std::string& achievementId) const;

private:
    struct Row {
        std::string id;
        int64_t score = 0;
    };
    std::vector<Row> Ranked(const std::string& leaderboardId, ScoreTime time) const;
    ScorePage Page(const std::string& leaderboardId, ScoreTime time, int64_t from, int64_t to) const;
    void Answer(std::function<void()> answer);

    IPrefStore& store_;
    LocalGameServicesSettings settings_;
    bool signInFails_ = false;
    bool hold_ = false;
    std::vector<std::function<void()>> held_;
    std::vector<std::string> screens_;
    // Answers posted to the app check it: the services may go before them.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine::sdk
