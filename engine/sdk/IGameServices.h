#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// One row of a leaderboard page.
struct GameScore {
    std::string playerId;
    int64_t rank = 0;
    int64_t score = 0;
};

// Whose scores a page starts from, and over which time.
enum class ScoreStart : uint8_t { TopScores = 1, PlayerCentered = 2 };
enum class ScoreTime : uint8_t { Daily = 1, Weekly = 2, AllTime = 3 };

// A page of public scores, best first.
struct ScorePage {
    bool valid = false;
    std::string leaderboardId;
    ScoreTime time = ScoreTime::AllTime;
    // The player's own row, when the player has a score over this time.
    std::optional<GameScore> playerScore;
    std::vector<GameScore> scores;
    // Where the rows before and after this page start; empty when there are none.
    std::string previousToken;
    std::string nextToken;
};

struct PlayerProfile {
    std::string id;
    std::string name;
};

// A game-services SDK: sign-in, scores and leaderboard pages, achievements. Every
// answer comes later, on the main thread (App::PostTask); a callback must check
// that whoever it touches still exists.
class IGameServices {
public:
    virtual ~IGameServices() = default;

    virtual void Activate() = 0;
    // interactive: the SDK may show its sign-in screen; silent: only a known account.
    virtual void Authenticate(bool interactive, std::function<void(bool)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignOut() = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    // Where the SDK's own pop-ups show: the top of the screen.
    virtual void SetPopupsAtTop() = 0;

    virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int32_t steps) = 0;

    virtual void LoadScores(const std::string& leaderboardId, ScoreStart start, ScoreTime time,
                            int32_t rowCount, std::function<void(const ScorePage&)> done) = 0;
    // The rows before or after a page, by one of its tokens.
    virtual void LoadMore(const std::string& token, int32_t rowCount,
                          std::function<void(const ScorePage&)> done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& ids,
                           std::function<void(const std::vector<PlayerProfile>&)> done) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

}  // namespace engine::sdk
