#pragma once

#include "engine/time/ScopedTimer.h"
#include "services/host/UserSDK.h"

namespace services {

// The game services through the platform's SDK (engine::sdk::GameServices). When
// created it activates the platform; two seconds after it starts it tries a silent
// sign-in. Reports and loads go out only while signed in.
class GoogleSDK : public UserSDK {
public:
    static constexpr int32_t kPageRows = 30;
    static constexpr float kSilentSignInDelay = 2.0f;

    // A sign-in request is under way.
    bool signingIn = false;

    bool Login_Zhudong(SignInAction action) override;  // NOLINT(readability-identifier-naming)
    bool Login_JinMo(SignInAction action) override;    // NOLINT(readability-identifier-naming)
    bool SignOut() override;
    bool Status() override;
    void SetAchievement(const std::string& title, double progress) override;
    void SetAchievementStep(const std::string& title, int32_t step) override;
    void ReportScore(int64_t num, const std::string& title) override;
    void LoadScores(const std::string& id, engine::sdk::ScoreStart type, engine::sdk::ScoreTime timeType,
                    PageCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userids, UsersCallback userInfos) override;
    void LoadMore(const std::string& token, int32_t rowCount, PageCallback callback) override;
    void ShowingAchievements() override;
    void ShowingLeaderboard() override;
    std::optional<std::string> GetName() override;
    std::optional<std::string> GetID() override;

    void Awake() override;
    void Start() override;

private:
    bool SignIn(bool interactive, SignInAction action);

    engine::ScopedTimer silentSignIn_;
};

}  // namespace services
