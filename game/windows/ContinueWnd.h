#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/BaseWindow.h"

namespace engine::ui {
class GTweener;
}

namespace game {

// Offers to go on with a failed level: free the first time ever, otherwise for
// coins or a rewarded video. Its continue action runs once it is gone when the
// player took an offer; otherwise an interstitial comes first, then the give-up
// action (the level starts again).
class ContinueWnd : public core::BaseWindow {
public:
    static constexpr const char* kPrefKey = "Voxa3d.ContinueWnd";
    static constexpr int32_t kPrice = 600;
    static constexpr float kCloseFadeDelaySeconds = 1.5f;
    static constexpr float kCloseFadeSeconds = 1.0f;
    // The shop's page that sells coins.
    static constexpr int32_t kShopCoinPage = 1;

    // What a tap on the coin button does with this balance.
    enum class CoinChoice { Spend, OpenShop };
    static CoinChoice ChooseCoins(int32_t coins, int32_t price) {
        return coins < price ? CoinChoice::OpenShop : CoinChoice::Spend;
    }

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "ContinueWnd"; }
    uint8_t AdsPos() const override { return 6; }
    bool BlankCloses() const override { return false; }

    void SetContinueAction(std::function<void()> action) { continueAction_ = std::move(action); }
    void SetGiveUpAction(std::function<void()> action) { giveUpAction_ = std::move(action); }

    bool Continued() const { return continued_; }
    int32_t Price() const { return price_; }
    // Whether this opening offered the free continue.
    bool FreeOffered() const { return freeOffered_; }

protected:
    virtual std::string_view PrefKey() const { return kPrefKey; }
    virtual std::string_view TitleKey() const { return "没有格子了!"; }
    // The window's own "_DescLabel".
    virtual void ShowDescription(engine::ui::GObject& label);
    virtual bool ChecksVideo() const { return true; }

    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

    // Ends the window the way an offer taken does.
    void ContinueNow();

private:
    void OnCoinClick();

    std::function<void()> continueAction_;
    std::function<void()> giveUpAction_;
    std::shared_ptr<engine::ui::GTweener> closeFade_;
    int32_t price_ = kPrice;
    bool continued_ = false;
    bool freeOffered_ = false;
};

}  // namespace game
