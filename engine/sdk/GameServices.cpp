#include "engine/sdk/GameServices.h"

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine::sdk {
namespace {

// No game services: sign-in fails (on the next frame, as any answer), nothing loads.
class NoGameServices : public IGameServices {
public:
    void Activate() override {}
    void Authenticate(bool /*interactive*/, std::function<void(bool)> done) override {
        // The failure is posted as a task, not called here, so the caller's code after
        // Authenticate runs before done does. Without a running app or a callback nothing is
        // posted.
        if (App* app = App::Current(); app != nullptr && done) {
            app->PostTask([done] { done(false); });
        }
    }
    bool IsSignedIn() const override { return false; }
    void SignOut() override {}
    std::string PlayerId() const override { return {}; }
    std::string PlayerName() const override { return {}; }
    void SetPopupsAtTop() override {}
    void ReportScore(const std::string&, int64_t) override {}
    void ReportProgress(const std::string&, double) override {}
    void IncrementAchievement(const std::string&, int32_t) override {}
    void LoadScores(const std::string&, ScoreStart, ScoreTime, int32_t,
                    std::function<void(const ScorePage&)>) override {}
    void LoadMore(const std::string&, int32_t, std::function<void(const ScorePage&)>) override {}
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(const std::vector<PlayerProfile>&)>) override {}
    void ShowAchievements() override {}
    void ShowLeaderboards() override {}
};

// The holder is a function-local static, built on first use, so it is ready even for code that
// runs during static initialisation.
std::unique_ptr<IGameServices>& Current() {
    static std::unique_ptr<IGameServices> services;
    return services;
}

NoGameServices& None() {
    static NoGameServices none;
    return none;
}

// Registers the reset when the program's statics are initialised.
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::sdk::GameServices",
                                         &GameServices::ResetForTests};

}  // namespace

// The previous services are destroyed here, so a reference kept from Get must not be used
// afterwards.
void GameServices::Install(std::unique_ptr<IGameServices> services) {
    Current() = std::move(services);
}

IGameServices& GameServices::Get() {
    if (Current() != nullptr) {
        return *Current();
    }
    return None();
}

IGameServices* GameServices::Installed() {
    return Current().get();
}

void GameServices::ResetForTests() {
    Current().reset();
}

}  // namespace engine::sdk
