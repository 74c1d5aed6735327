#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/BaseWindow.h"

namespace game {

// Sells a tool whose stock ran out: three for coins, or one for a rewarded video.
// Either purchase closes the window; too few coins open the shop on top and keep
// it. Its close action runs once the window is gone, however it went (the tool
// bar shows the new stock with its change animation). A video watched to the end
// pays its tool even when the window went meanwhile; then it touches no window.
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
    // Adds n of the tool to the store; a plain function, so a video that pays after
    // the window went can still pay.
    using Grant = void (*)(int32_t n);
    virtual int32_t UnitPrice() const = 0;
    virtual Grant ToolGrant() const = 0;
    void AddTools(int32_t n) const { ToolGrant()(n); }
    // The tool's name on the window.
    virtual std::string_view ToolKey() const = 0;

    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void OnBuyClick();
    void OnVideoClick();

    std::function<void()> closeAction_;
    // Dies with the window object: a late answer checks it before touching the window.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ClaimBackWnd : public ClaimToolWnd {
public:
    std::string ComponentName() const override { return "ClaimBackWnd"; }

protected:
    int32_t UnitPrice() const override;
    Grant ToolGrant() const override;
    std::string_view ToolKey() const override { return "撤回"; }
};

class ClaimTipsWnd : public ClaimToolWnd {
public:
    std::string ComponentName() const override { return "ClaimTipsWnd"; }

protected:
    int32_t UnitPrice() const override;
    Grant ToolGrant() const override;
    std::string_view ToolKey() const override { return "提示"; }
};

}  // namespace game
