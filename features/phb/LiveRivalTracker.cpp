/*
 * Follows a running score against the rivals around the player on one leaderboard. Begin clears
 * the state and requests a page, OnLoaded keeps the rivals and places nextIndex_ on the closest
 * one still ahead, and Compare moves that index up as the score grows. Once it reaches -1,
 * LoadMore can fetch the rows above, which pass through OnLoaded again. The rank and score getters
 * read from the same index.
 */
#include "features/phb/LiveRivalTracker.h"

#include "core/bus/MsgSender.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "services/host/UserSdkManager.h"

namespace features {
namespace {

const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::LiveRivalTracker",
                                                 &LiveRivalTracker::ResetForTests};

}  // namespace

int64_t LiveRivalTracker::nextRivalScore = 0;

void LiveRivalTracker::ResetForTests() {
    nextRivalScore = 0;
}

LiveRivalTracker::LiveRivalTracker(std::function<double()> gameSeconds)
    : gameSeconds_(std::move(gameSeconds)) {}

LiveRivalTracker::~LiveRivalTracker() = default;

double LiveRivalTracker::Now() const {
    return gameSeconds_ ? gameSeconds_() : engine::Time::ScaledTime();
}

void LiveRivalTracker::Begin(const std::string& leaderboardId) {
    // The same board keeps its page and progress once the player's score is known; without that
    // score it is loaded again.
    if (leaderboardId == leaderboardId_ && playerScore_) {
        return;
    }
    page_.reset();
    scores_.clear();
    playerScore_.reset();
    nextIndex_ = -1;
    currentScore_ = 0;
    nextRivalScore = 0;
    leaderboardId_ = leaderboardId;
    services::UserSDK* sdk = services::UserSdkManager::Sdk();
    if (sdk == nullptr) {
        engine::Log::Warning("PhbMgr: no game services to follow the rivals with");
        return;
    }
    // The answer may come after the tracker is destroyed. The weak token is tested before the
    // captured this is used.
    std::weak_ptr<const char> life = life_;
    sdk->LoadScores(leaderboardId, engine::sdk::ScoreStart::PlayerCentered, engine::sdk::ScoreTime::AllTime,
                    [this, life](const engine::sdk::ScorePage& page) {
                        if (!life.expired()) {
                            OnLoaded(page);
                        }
                    });
}

void LiveRivalTracker::OnLoaded(const engine::sdk::ScorePage& page) {
    if (!page.valid) {
        engine::Log::Warning("PhbMgr: an invalid page around the player is ignored");
        return;
    }
    page_ = page;
    if (page.playerScore) {
        playerScore_ = page.playerScore;
    }
    scores_.clear();
    for (const engine::sdk::GameScore& s : page.scores) {
        if (!playerScore_ || s.playerId != playerScore_->playerId) {
            scores_.push_back(s);
        }
    }
    // The bar is the higher of the running score and the player's listed score, so rivals already
    // beaten by the listed one are not announced.
    int64_t v = currentScore_;
    if (playerScore_) {
        v = std::max(v, playerScore_->score);
        if (services::UserSDK* sdk = services::UserSdkManager::Sdk()) {
            sdk->LoadUsers({playerScore_->playerId}, nullptr);
        }
    }
    // Searches from the worst rival upward: with 900, 700, 500 and a bar of 600 it stops at index
    // 1. A tie counts as still ahead.
    for (int32_t i = static_cast<int32_t>(scores_.size()) - 1; i >= 0; --i) {
        if (scores_[static_cast<size_t>(i)].score >= v) {
            nextIndex_ = i;
            break;
        }
    }
}

void LiveRivalTracker::Compare(int64_t score) {
    currentScore_ = score;
    // Goes from the best rival down, so a jump past several reports the highest one beaten. With
    // 900 and 700 ahead, 750 sets nextRivalScore to 900, moves the index to 0 and reports the rank
    // of the 700.
    for (int32_t i = 0; i <= nextIndex_ && ValidIndex(i); ++i) {
        const engine::sdk::GameScore& rival = scores_[static_cast<size_t>(i)];
        if (rival.score < score) {
            nextIndex_ = i - 1;
            const double now = Now();
            // The index has already moved, so a pass within the gap is not announced later. After
            // a tip at 100 s, the next needs a time above 120 s.
            if (now - lastTipTime_ > kTipGapSeconds) {
                lastTipTime_ = now;
                core::MsgSender::SendInt(core::MsgId::ShowScoreTip, static_cast<int32_t>(rival.rank));
            }
            return;
        }
        if (score < rival.score) {
            nextRivalScore = rival.score;
        }
    }
}

void LiveRivalTracker::LoadMore() {
    // More rows are useful only when no loaded rival is ahead, the player is not first and the
    // page has a token for the rows above.
    if (nextIndex_ != -1 || !playerScore_ || playerScore_->rank == 1 || !page_ ||
        page_->previousToken.empty()) {
        return;
    }
    services::UserSDK* sdk = services::UserSdkManager::Sdk();
    if (sdk == nullptr) {
        return;
    }
    std::weak_ptr<const char> life = life_;
    sdk->LoadMore(page_->previousToken, kMoreRows, [this, life](const engine::sdk::ScorePage& page) {
        if (!life.expired()) {
            OnLoaded(page);
        }
    });
}

int64_t LiveRivalTracker::ProjectedRank() const {
    // Directly behind the next rival: if that one is ranked 7, this gives 8. With no rival ahead
    // it falls back to the loaded rank, or 0 without one.
    if (ValidIndex(nextIndex_)) {
        return scores_[static_cast<size_t>(nextIndex_)].rank + 1;
    }
    return MyRank();
}

int64_t LiveRivalTracker::MyRank() const {
    return playerScore_ ? playerScore_->rank : 0;
}

int64_t LiveRivalTracker::PreScore() const {
    return ValidIndex(nextIndex_) ? scores_[static_cast<size_t>(nextIndex_)].score : 0;
}

}  // namespace features
