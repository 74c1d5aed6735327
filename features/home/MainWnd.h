#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/time/CountdownText.h"
#include "core/ui/BaseWindow.h"
#include "game/state/GameState.h"

namespace game {
class ClaimLifeWnd;
class PigRewardWnd;
}  // namespace game

namespace features {

class BottomBar;
class OnlineTimeBtn;

// The home screen: the big level button in the middle, coins, stars and lives along
// the top, the star chest, the level gift and the piggy bank down the left, settings,
// the online gift and the other games down the right, the day's collection under the
// level button and the tab bar at the bottom. It refreshes what it shows each time it
// is shown, every frame (the timers, the piggy button, the other-games badge) and when
// the lives or the promoted games change. It is never closed, only hidden.
class MainWnd : public core::BaseWindow {
public:
    static constexpr const char* kPackage = "Brella";
    static constexpr const char* kComponent = "MainWnd";
    // What the gifts need before a tap opens them.
    static constexpr int32_t kStarChestCost = game::GameState::StarChestCost;
    static constexpr int32_t kLevelGiftDue = game::GameState::kLevelGiftDue;
    // The collection bar's fill moves to the progress in this long.
    static constexpr float kCollectTweenSeconds = 1.0f;
    static constexpr const char* kInfiniteLives = "∞";
    static constexpr const char* kLivesFullKey = "满";

    MainWnd();
    ~MainWnd() override;

    std::string PackageName() const override { return kPackage; }
    std::string ComponentName() const override { return kComponent; }
    uint8_t AdsPos() const override { return 0; }
    void OnLanguageChanged() override;

    // The lives changed: the lives button, and the lives window when it is open.
    void RefreshLives();
    // The other-games button shows while some promoted game waits to be looked at;
    // its number is written when forced, on the first refresh and when it turns visible.
    void RefreshMoreGame(bool forced);

    // The play button: with no life left after a lost attempt the lives window opens
    // instead; right after a won level the next one costs no life.
    void Play();

    // The window's own lives window; nullptr until first opened.
    game::ClaimLifeWnd* LivesWindow() const { return lives_.get(); }
    // The window's own piggy-bank window; nullptr until first opened.
    game::PigRewardWnd* PiggyWindow() const { return piggy_.get(); }
    BottomBar* Tabs() const { return bottom_.get(); }
    bool FirstRefreshPending() const { return firstRefreshPending; }

    // How many promoted games are ready and not installed yet, as the cross-promotion
    // manager last counted them.
    static int32_t PromotedGames();

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;

private:
    void WireGifts();
    void WireCollection();
    void OpenLives();
    void OpenPiggy();
    void OpenMoreGames();
    void ShowCounts();
    void ShowCollection();
    // "∞" during the life bonus, the text of "满" with full lives, else unchanged.
    void ShowLifeState();

    std::unique_ptr<game::ClaimLifeWnd> lives_;
    std::unique_ptr<game::PigRewardWnd> piggy_;
    std::unique_ptr<OnlineTimeBtn> online_;
    std::unique_ptr<BottomBar> bottom_;
    core::CountdownText lifeCountdown_;
    core::CountdownText collectCountdown_{true};
    bool firstRefreshPending = true;  // NOLINT(readability-identifier-naming): the name the game gives it
};

}  // namespace features
