/*
 * Loads a leaderboard page in two steps: first the scores, which carry only player ids, then the
 * profiles that give those ids their names. Notify() runs after the second step, or straight after
 * the first when no SDK is left to ask. Each asynchronous answer checks life_ before it touches
 * the view.
 */
#include "features/phb/TopScoresView.h"

#include "engine/log/Log.h"
#include "services/host/UserSdkManager.h"

namespace features {
namespace {

// The player may be both the own entry and a listed one: both take the profile.
void Apply(const engine::sdk::PlayerProfile& profile, std::optional<core::BoardEntry>& me,
           std::vector<core::BoardEntry>& entries) {
    if (me && me->userId == profile.id) {
        me->userName = profile.name;
    }
    for (core::BoardEntry& e : entries) {
        if (e.userId == profile.id) {
            e.userName = profile.name;
        }
    }
}

}  // namespace

void TopScoresView::Refresh() {
    services::UserSDK* sdk = services::UserSdkManager::Sdk();
    // When nobody is signed in, the entries of the last page stay as they are.
    if (sdk == nullptr || !sdk->Status()) {
        return;
    }
    std::weak_ptr<const char> life = life_;
    sdk->LoadScores(BoardId(), engine::sdk::ScoreStart::TopScores,
                    static_cast<engine::sdk::ScoreTime>(Time()),
                    [this, life](const engine::sdk::ScorePage& page) {
                        if (!life.expired()) {
                            OnPageLoaded(page);
                        }
                    });
}

void TopScoresView::OnPageLoaded(const engine::sdk::ScorePage& page) {
    if (!page.valid) {
        engine::Log::Warning("PhbMgr: an invalid page of \"" + BoardId() + "\" is ignored");
        // Returning before the clears below keeps the previous page intact.
        return;
    }
    userIds_.clear();
    entries_.clear();
    services::UserSDK* sdk = services::UserSdkManager::Sdk();
    if (!me_) {
        // Until the player has a score, the own row shows the account without a rank.
        me_.emplace();
        if (sdk != nullptr) {
            me_->userId = sdk->GetID().value_or("");
            me_->userName = sdk->GetName().value_or("");
        }
    }
    // me_ is kept from page to page, so a page without the player's score leaves the earlier rank
    // and score in place.
    if (page.playerScore) {
        me_->userId = page.playerScore->playerId;
        me_->rank = static_cast<int32_t>(page.playerScore->rank);
        me_->score = page.playerScore->score;
        userIds_.push_back(me_->userId);
    }
    for (const engine::sdk::GameScore& s : page.scores) {
        core::BoardEntry e;
        e.userId = s.playerId;
        e.rank = static_cast<int32_t>(s.rank);
        e.score = s.score;
        entries_.push_back(std::move(e));
        // A player who is also among the top scores is in this list twice, as the own entry and as
        // a listed one.
        userIds_.push_back(s.playerId);
    }
    if (sdk == nullptr) {
        Notify();
        return;
    }
    std::weak_ptr<const char> life = life_;
    sdk->LoadUsers(userIds_, [this, life](const std::vector<engine::sdk::PlayerProfile>& profiles) {
        if (!life.expired()) {
            OnUsersLoaded(profiles);
        }
    });
}

void TopScoresView::OnUsersLoaded(const std::vector<engine::sdk::PlayerProfile>& profiles) {
    for (const engine::sdk::PlayerProfile& p : profiles) {
        Apply(p, me_, entries_);
    }
    // This runs even when no profile matched; such entries just keep the name they had.
    Notify();
}

}  // namespace features
