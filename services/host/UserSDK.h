#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/sdk/IGameServices.h"

namespace services {

// The game-services interface (sign-in, achievements, leaderboards). Every
// operation has a neutral default: the sign-in operations, SignOut, Status and
// PopupGravity answer true without calling back, reports do nothing, GetName and
// GetID answer none.
class UserSDK : public engine::Component {
public:
    using SignInAction = std::function<void(bool)>;
    using PageCallback = std::function<void(const engine::sdk::ScorePage&)>;
    using UsersCallback = std::function<void(const std::vector<engine::sdk::PlayerProfile>&)>;

    // Interactive sign-in.
    virtual bool Login_Zhudong(SignInAction /*action*/) {
        return true;
    }  // NOLINT(readability-identifier-naming)
    // Silent sign-in.
    virtual bool Login_JinMo(SignInAction /*action*/) {
        return true;
    }  // NOLINT(readability-identifier-naming)
    virtual bool SignOut() { return true; }
    // Whether the local user is signed in.
    virtual bool Status() { return true; }
    virtual bool PopupGravity() { return true; }
    virtual void SetAchievement(const std::string& /*title*/, double /*progress*/) {}
    virtual void SetAchievementStep(const std::string& /*title*/, int32_t /*step*/) {}
    virtual void ReportScore(int64_t /*num*/, const std::string& /*title*/) {}
    // 30 public scores of leaderboard id from the top (TopScores) or around the
    // player (PlayerCentered), over a day, a week or all time.
    virtual void LoadScores(const std::string& /*id*/, engine::sdk::ScoreStart /*type*/,
                            engine::sdk::ScoreTime /*timeType*/, PageCallback /*callback*/) {}
    virtual void LoadUsers(const std::vector<std::string>& /*userids*/, UsersCallback /*userInfos*/) {}
    // The page before or after a loaded one, by its token.
    virtual void LoadMore(const std::string& /*token*/, int32_t /*rowCount*/, PageCallback /*callback*/) {}
    virtual void ShowingAchievements() {}
    virtual void ShowingLeaderboard() {}
    virtual std::optional<std::string> GetName() { return std::nullopt; }
    virtual std::optional<std::string> GetID() { return std::nullopt; }
};

}  // namespace services
