/*
 * Holds the screen figures and account strings as static state and converts pixel sizes to UI
 * units on request. The sizes stay zero until something sets them, and the UI values are worked
 * out anew at each call, so they follow a changed content scale. ResetForTests puts back the
 * values given at start-up.
 */
#include "core/app/AppParam.h"

#include "core/app/UiScale.h"
#include "engine/app/ResetRegistry.h"

namespace core {
namespace {

// Account value of the maker's site; replace with the published page.
constexpr const char* kPrivacyUrl = "https://voxa3d.example.com/privacy.html";
constexpr const char* kSupportEmail = "support@voxa3d.example.com";
// Account value: the leaderboard's id in the game-services project.
constexpr const char* kLeaderboardId = "CgkIv0xa3dLbEAIQAQ";

// The cast drops the fraction: 100 px at a scale of 1.5 gives 66, not 67.
int32_t Scaled(int32_t px) {
    return static_cast<int32_t>(static_cast<float>(px) / UiScale::ContentScaleFactor());
}

}  // namespace

int32_t AppParam::ScreenWidth = 0;
int32_t AppParam::ScreenHeight = 0;
int32_t AppParam::FitHeight = 0;
glm::vec2 AppParam::offxy{0.0f};
std::string AppParam::PrivacyURL = kPrivacyUrl;
std::string AppParam::SupportEmail = kSupportEmail;
std::string AppParam::LeaderboardId = kLeaderboardId;

int32_t AppParam::GUIBaseWidth() {
    return Scaled(ScreenWidth);
}
int32_t AppParam::GUIBaseHeight() {
    return Scaled(ScreenHeight);
}
int32_t AppParam::GUIBaseFitHeight() {
    return Scaled(FitHeight);
}

void AppParam::ResetForTests() {
    ScreenWidth = 0;
    ScreenHeight = 0;
    FitHeight = 0;
    offxy = glm::vec2(0.0f);
    PrivacyURL = kPrivacyUrl;
    SupportEmail = kSupportEmail;
    LeaderboardId = kLeaderboardId;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::AppParam",
                                                 &AppParam::ResetForTests};
}  // namespace

}  // namespace core
