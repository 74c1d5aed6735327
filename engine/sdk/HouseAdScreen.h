#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/sdk/AdNetwork.h"
#include "engine/time/ScopedTimer.h"

namespace engine::ui {
class GComponent;
}

namespace engine::sdk {

// The game's own ads, drawn over everything on the UI root from the package
// "UI/AdOverlay": a full-screen house ad with the game's art and name, and banners
// at their grid places.
//
// A full-screen ad counts down on unscaled UI time (the ad runs while the game is
// paused). Its close button appears when the countdown ends; only then was it
// watched. A rewarded ad can be skipped before that, which forfeits the reward.
// Texts go through the translation given (locale keys).
class HouseAdScreen {
public:
    using Translate = std::function<std::string(const std::string& key)>;

    static constexpr const char* kPackage = "AdOverlay";
    // Above every window, the full-screen ad above the banners.
    static constexpr int kBannerOrder = 100000;
    static constexpr int kAdOrder = 100010;

    // The texts (locale keys).
    static constexpr const char* kAdLabel = "广告";
    static constexpr const char* kCloseIn = "{0}秒后可关闭";
    static constexpr const char* kRewardIn = "{0}秒后获得奖励";
    static constexpr const char* kRewardEarned = "已获得奖励！";
    static constexpr const char* kSkip = "跳过（无奖励）";
    static constexpr const char* kTagline = "配对三个，清空棋盘！";
    static constexpr const char* kPlayNow = "开玩";

    explicit HouseAdScreen(Translate translate = {});
    ~HouseAdScreen();
    HouseAdScreen(const HouseAdScreen&) = delete;
    HouseAdScreen& operator=(const HouseAdScreen&) = delete;

    struct Request {
        bool rewarded = false;
        int32_t seconds = 5;
        // The countdown ran out: the ad was watched.
        std::function<void()> onWatched;
        // The player closed the ad (watched or not).
        std::function<void(bool watched)> onClosed;
        std::function<void()> onClicked;
    };
    // Shows the ad; false when one is up already or the package cannot be read.
    bool Open(Request request);
    bool IsOpen() const;
    // Whole seconds left, rounded up; 0 once watched.
    int32_t Remaining() const;
    bool Watched() const { return watched_; }
    bool CloseShown() const;
    bool SkipShown() const;
    // What the ad's buttons do (the close button only once it is shown).
    void Close();
    void Skip();
    void Click();
    // Takes the ad off the screen without calling back (its network is going).
    void Abandon();
    std::shared_ptr<ui::GComponent> AdView() const { return ad_; }

    // Banners by their network's handle: drawn at a grid place while shown.
    void ShowBanner(int32_t handle, AdFormat format, int32_t place);
    void HideBanner(int32_t handle);
    void MoveBanner(int32_t handle, int32_t place);
    void RemoveBanner(int32_t handle);
    std::shared_ptr<ui::GComponent> BannerView(int32_t handle) const;

    // The top left corner of a view of this size at a grid place (0 to 8, row by
    // row from the top left) inside the area; outside 0 to 8: bottom centre.
    static glm::vec2 PlaceCorner(int32_t place, glm::vec2 size, glm::vec2 area);

private:
    std::string Text(const std::string& key) const;
    std::string Fill(const std::string& key, int32_t value) const;
    std::shared_ptr<ui::GComponent> Create(const char* component) const;
    void Tick();
    void Refresh();
    void Finish(bool watched);
    void PlaceBanner(int32_t handle);

    struct Banner {
        std::shared_ptr<ui::GComponent> view;
        AdFormat format = AdFormat::Banner;
        int32_t place = AdPlace::kBottomCenter;
    };

    Translate translate_;
    std::shared_ptr<ui::GComponent> ad_;
    Request request_;
    int32_t tenths_ = 0;
    bool watched_ = false;
    ScopedTimer timer_;
    std::map<int32_t, Banner> banners_;
};

}  // namespace engine::sdk
