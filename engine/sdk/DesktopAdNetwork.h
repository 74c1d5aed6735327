#pragma once

#include <memory>
#include <string>

#include "engine/sdk/HouseAdScreen.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "engine/time/ScopedTimer.h"

namespace engine::sdk {

// An ad network of the desktop build: every load fills with the game's own house
// ad after a short wait, and a show puts the house ad on screen, where the player
// watches it. The events follow from what the player does, in the network's
// order: displayed (with its paid impression) when the ad opens, the reward when
// the countdown ends, hidden when the player closes it; a skipped rewarded ad is
// hidden without a reward. The direct network records its impression of a
// rewarded ad only once it was watched (it pays on the impression). Banners are
// drawn at their places while shown and loaded. The network's clock runs on
// unscaled UI time.
class DesktopAdNetwork : public ScriptedAdNetwork {
public:
    // Seconds of the countdown.
    static constexpr int32_t kRewardedSeconds = 5;
    static constexpr int32_t kInterstitialSeconds = 3;
    // The serving network named in the paid impressions.
    static constexpr const char* kHouse = "House";

    DesktopAdNetwork(std::string name, std::shared_ptr<HouseAdScreen> screen);
    // An ad of this network still on screen goes without a word.
    ~DesktopAdNetwork() override;

    void Show(AdFormat format, const std::string& unitId, int32_t ad) override;
    void ShowBanner(int32_t banner) override;
    void HideBanner(int32_t banner) override;
    void MoveBanner(int32_t banner, int32_t place) override;
    void DestroyBanner(int32_t banner) override;

    HouseAdScreen& Screen() { return *screen_; }

protected:
    void OnDelivered(const AdEvent& event) override;

private:
    void DrawBanner(int32_t banner);

    std::shared_ptr<HouseAdScreen> screen_;
    ScopedTimer clock_;
    // This network's ad is the one on screen.
    bool showing_ = false;
};

}  // namespace engine::sdk
