#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"

namespace engine::ui {
class GObject;
}

namespace features {

class BottomBar;

// The shop: coins for a rewarded video on the card "_Content", and the bottom tab bar
// on "_BottomBtn" with the shop's tab. The page controller "_Model" tells how the
// player came: page 0 from the tab bar or a coin button, page 1 because a purchase
// found too few coins, which shows a back button ("_BackBtn") instead of the tab bar
// and the bottom banner under it.
class ShopWnd : public core::BaseWindow {
public:
    static constexpr int32_t kTabPage = 0;
    static constexpr int32_t kShortOfCoinsPage = 1;
    static constexpr const char* kPageController = "_Model";
    static constexpr const char* kTitleKey = "商店！";
    static constexpr const char* kFreeKey = "免费[大]";
    static constexpr const char* kVideoKey = "观看视频广告";
    // The coins that fly from the middle of the screen to the coin counter after a video.
    static constexpr float kFlightScale = 1.6f;
    static constexpr int32_t kFlightCoins = 8;

    ShopWnd();
    ~ShopWnd() override;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "ShopWnd"; }
    bool Batching() const override { return false; }
    // The bottom banner only where the tab bar is not.
    uint8_t AdsPos() const override { return Page() == kShortOfCoinsPage ? 4 : 0; }
    void OnLanguageChanged() override;

    // "_Model" to this page; a number that is no page takes the nearest one, logged.
    void SelectPage(int32_t page);
    // The page of "_Model"; the tab page while there is no component.
    int32_t Page() const;
    // What the video offer shows for a reward of coins: "X" and the number.
    static std::string OfferText(int32_t coins);
    // The tab bar along the bottom (the shop's tab selected); null before the window opens.
    BottomBar* Bar() const { return bar_.get(); }

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnRefreshCoin(int32_t coins) override;
    void OnDestroyed() override;

private:
    void OnOkClick();
    // "X" and what the next video pays, on the offer.
    void ShowOffer();
    // The video of a click that offered coins was watched to its end.
    void OnVideoWatched(int32_t coins);
    std::shared_ptr<engine::ui::GObject> Offer(const char* child) const;

    std::unique_ptr<BottomBar> bar_;
    // Held weakly by the video callbacks: the window may be gone when a video ends.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace features
