#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/BaseWindow.h"

namespace game {

// Sells a tool whose stock ran out: three for coins, or one for a rewarded video.
// Either purchase closes the window; too few coins open the shop on top and keep
// it. Its close action runs once the window is gone, however it went (the tool
// bar shows the new stock with its change animation).
class ClaimToolWnd : public core::BaseWindow {
public:
    static constexpr int32_t kBundle = 3;
    // The shop's page that sells coins.
    static constexpr int32_t kShopCoinPage = 1;

    // What a tap on the buy button does with this balance.
    enum class CoinChoice { Buy, OpenShop };
    static CoinChoice ChooseCoins(int32_t coins, int32_t price) {
        return coins < price ? CoinChoice::OpenShop : CoinChoice::Buy;
    }

    std::string PackageName() const override { return "Brella"; }
    uint8_t AdsPos() const override { return 6; }

    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
    // Three of the tool.
    int32_t BundlePrice() const { return kBundle * UnitPrice(); }

protected:
    virtual int32_t UnitPrice() const = 0;
    virtual void AddTools(int32_t n) const = 0;
    // The tool's name on the window.
    virtual std::string_view ToolKey() const = 0;

    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void OnBuyClick();
    void OnVideoClick();

    std::function<void()> closeAction_;
};

class ClaimBackWnd : public ClaimToolWnd {
public:
    std::string ComponentName() const override { return "ClaimBackWnd"; }

protected:
    int32_t UnitPrice() const override;
    void AddTools(int32_t n) const override;
    std::string_view ToolKey() const override { return "撤回"; }
};

class ClaimTipsWnd : public ClaimToolWnd {
public:
    std::string ComponentName() const override { return "ClaimTipsWnd"; }

protected:
    int32_t UnitPrice() const override;
    void AddTools(int32_t n) const override;
    std::string_view ToolKey() const override { return "提示"; }
};

}  // namespace game
