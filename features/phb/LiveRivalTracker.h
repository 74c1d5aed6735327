#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/IGameServices.h"
#include "features/phb/RivalTracker.h"

namespace features {

// The all-time scores around the player: a running score that passes the next
// rival above tells the player (at most once per 20 s of game time).
class LiveRivalTracker : public RivalTracker {
public:
    static constexpr float kTipGapSeconds = 20.0f;
    static constexpr int32_t kMoreRows = 25;

    // The score of the next rival above the running score.
    static int64_t nextRivalScore;
    static void ResetForTests();

    // gameSeconds reads the scaled game time; none reads engine::Time.
    explicit LiveRivalTracker(std::function<double()> gameSeconds = {});
    ~LiveRivalTracker() override;

    void Begin(const std::string& leaderboardId) override;
    void Compare(int64_t score) override;
    void LoadMore() override;
    int64_t ProjectedRank() const override;
    int64_t MyRank() const override;
    int64_t PreScore() const override;

    // A page around the player: the rivals' scores best first, and where the next one is.
    void OnLoaded(const engine::sdk::ScorePage& page);

    const std::string& LeaderboardId() const { return leaderboardId_; }
    const std::vector<engine::sdk::GameScore>& Scores() const { return scores_; }
    int32_t NextIndex() const { return nextIndex_; }
    int64_t CurrentScore() const { return currentScore_; }
    bool HasPlayerScore() const { return playerScore_.has_value(); }

private:
    bool ValidIndex(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(scores_.size()); }
    double Now() const;

    std::function<double()> gameSeconds_;
    std::string leaderboardId_;
    std::optional<engine::sdk::ScorePage> page_;
    // The rivals of the page, best first; the player's own row is not a rival.
    std::vector<engine::sdk::GameScore> scores_;
    std::optional<engine::sdk::GameScore> playerScore_;
    int32_t nextIndex_ = -1;
    int64_t currentScore_ = 0;
    double lastTipTime_ = -std::numeric_limits<double>::infinity();
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace features
