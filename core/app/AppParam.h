#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace core {

// Screen and layer constants of the running game, set once the screen is known
// (GameMain).
class AppParam {
public:
    static int32_t ScreenWidth;
    // The usable height: the screen's height less the fit (notch) height.
    static int32_t ScreenHeight;
    static int32_t FitHeight;
    // The UI's centre, in UI units, shifted down by the fit height.
    static glm::vec2 offxy;

    static constexpr int32_t DefaultLayer = 0;
    static constexpr int32_t UILayer = 5;
    static constexpr int32_t CoinTopLayer = 8;
    static constexpr int32_t UITopLayer = 9;
    static constexpr int32_t FlyBoxLayer = 11;

    // The privacy-policy page the settings open.
    static std::string PrivacyURL;
    // Where the feedback e-mail of the settings goes.
    static std::string SupportEmail;
    // The game's leaderboard in the game-services account (18 characters); the score
    // report and the leaderboard window use it.
    static std::string LeaderboardId;

    // Screen values in UI units (divided by the content scale factor), truncated.
    static int32_t GUIBaseWidth();
    static int32_t GUIBaseHeight();
    static int32_t GUIBaseFitHeight();

    static void ResetForTests();
};

}  // namespace core
