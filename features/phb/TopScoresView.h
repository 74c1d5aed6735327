#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/IGameServices.h"
#include "features/phb/BoardView.h"

namespace features {

// The top of a leaderboard, loaded through the game services while the player is
// signed in; the player's own entry comes from the same page.
class TopScoresView : public BoardView {
public:
    using BoardView::BoardView;

    void Refresh() override;
    // A page from the game services: an invalid one is ignored.
    void OnPageLoaded(const engine::sdk::ScorePage& page);
    // The user ids of the last page, the player's first when the page had the player.
    const std::vector<std::string>& UserIds() const { return userIds_; }

private:
    void OnUsersLoaded(const std::vector<engine::sdk::PlayerProfile>& profiles);

    std::vector<std::string> userIds_;
    // Answers of the game services check it: the view may go before they come.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace features
