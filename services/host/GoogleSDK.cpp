/*
 * Forwards sign-in, reports, score pages and player data to the platform's game services. Awake
 * activates the platform, and Start books a silent sign-in; both kinds of login share SignIn,
 * which lets one attempt run at a time through signingIn. Achievement and score reports are
 * dropped while nobody is signed in. Answers can come after this component is gone, so the
 * callbacks hold a weak reference and check it through Alive before they touch the component or
 * call the caller.
 */
#include "services/host/GoogleSDK.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/GameServices.h"
#include "engine/time/Scheduler.h"

namespace services {
namespace {

engine::sdk::IGameServices& Sdk() {
    return engine::sdk::GameServices::Get();
}

// The component while it and its object exist; an answer for a destroyed one does nothing.
GoogleSDK* Alive(const engine::WeakRef<GoogleSDK>& self) {
    GoogleSDK* sdk = self.Get();
    return sdk != nullptr && !sdk->GetGameObject().IsDestroyed() ? sdk : nullptr;
}

}  // namespace

void GoogleSDK::Awake() {
    Sdk().Activate();
}

void GoogleSDK::Start() {
    engine::Scheduler* scheduler = engine::Scheduler::Instance();
    // Without a scheduler only the automatic attempt is lost; the login methods still work.
    if (scheduler == nullptr) {
        engine::Log::Warning("GoogleSDK: no scheduler; no silent sign-in at start");
        return;
    }
    auto self = WeakSelf(this);
    // Unscaled time keeps the delay at two seconds even when the game is slowed or paused. The
    // lambda holds a weak reference, so it does not keep the component alive.
    silentSignIn_ = scheduler->Delay(
        kSilentSignInDelay,
        [self] {
            if (GoogleSDK* sdk = Alive(self)) {
                sdk->Login_JinMo(nullptr);
            }
        },
        engine::TimeBase::Unscaled);
}

// Returns true on all its paths, so the result does not tell whether the sign-in worked; only
// action does. When already signed in, action runs before this returns.
bool GoogleSDK::SignIn(bool interactive, SignInAction action) {
    if (Sdk().IsSignedIn()) {
        if (action) {
            action(true);
        }
        return true;
    }
    // The running attempt answers only its own caller.
    if (signingIn) {
        return true;
    }
    // Set before the request goes out: set afterwards, it would overwrite the reset of an answer
    // given during the call and block later attempts.
    signingIn = true;
    auto self = WeakSelf(this);
    Sdk().Authenticate(interactive, [self, action](bool b) {
        GoogleSDK* sdk = Alive(self);
        if (sdk == nullptr) {
            return;
        }
        // Cleared before action runs, so action may itself start a new attempt.
        sdk->signingIn = false;
        // The silent attempt from Start passes no action and ends here.
        if (action) {
            if (b) {
                Sdk().SetPopupsAtTop();
            }
            action(b);
        }
    });
    return true;
}

bool GoogleSDK::Login_Zhudong(SignInAction action) {
    return SignIn(true, std::move(action));
}

bool GoogleSDK::Login_JinMo(SignInAction action) {
    return SignIn(false, std::move(action));
}

// Also true when nobody was signed in, as there is nothing to undo.
bool GoogleSDK::SignOut() {
    if (Sdk().IsSignedIn()) {
        Sdk().SignOut();
    }
    return true;
}

bool GoogleSDK::Status() {
    return Sdk().IsSignedIn();
}

void GoogleSDK::SetAchievement(const std::string& title, double progress) {
    if (Status()) {
        Sdk().ReportProgress(title, progress);
    }
}

void GoogleSDK::SetAchievementStep(const std::string& title, int32_t step) {
    if (Status()) {
        Sdk().IncrementAchievement(title, step);
    }
}

// The platform takes the board first and the score second, the reverse of this method's order.
void GoogleSDK::ReportScore(int64_t num, const std::string& title) {
    if (Status()) {
        Sdk().ReportScore(title, num);
    }
}

void GoogleSDK::LoadScores(const std::string& id, engine::sdk::ScoreStart type,
                           engine::sdk::ScoreTime timeType, PageCallback callback) {
    auto self = WeakSelf(this);
    // The callback is captured by copy because the answer may come after this method has returned.
    // If the component is destroyed by then, the caller hears nothing.
    Sdk().LoadScores(id, type, timeType, kPageRows, [self, callback](const engine::sdk::ScorePage& page) {
        if (Alive(self) != nullptr && callback) {
            callback(page);
        }
    });
}

void GoogleSDK::LoadUsers(const std::vector<std::string>& userids, UsersCallback userInfos) {
    auto self = WeakSelf(this);
    Sdk().LoadUsers(userids, [self, userInfos](const std::vector<engine::sdk::PlayerProfile>& profiles) {
        if (Alive(self) != nullptr && userInfos) {
            userInfos(profiles);
        }
    });
}

// The caller chooses the row count here, while LoadScores asks for kPageRows.
void GoogleSDK::LoadMore(const std::string& token, int32_t rowCount, PageCallback callback) {
    auto self = WeakSelf(this);
    Sdk().LoadMore(token, rowCount, [self, callback](const engine::sdk::ScorePage& page) {
        if (Alive(self) != nullptr && callback) {
            callback(page);
        }
    });
}

void GoogleSDK::ShowingAchievements() {
    Sdk().ShowAchievements();
}

void GoogleSDK::ShowingLeaderboard() {
    Sdk().ShowLeaderboards();
}

// No value means not signed in, which keeps that case apart from an empty name.
std::optional<std::string> GoogleSDK::GetName() {
    if (!Status()) {
        return std::nullopt;
    }
    return Sdk().PlayerName();
}

std::optional<std::string> GoogleSDK::GetID() {
    if (!Status()) {
        return std::nullopt;
    }
    return Sdk().PlayerId();
}

}  // namespace services
