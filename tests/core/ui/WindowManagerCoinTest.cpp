/*
 * Sends the coin balance message over the bus, first without a number and then with one, and looks
 * at what a registered window receives and what is logged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/LogCapture.h"
#include "core/ui/IWindow.h"
#include "core/ui/WindowManager.h"
#include "core/ui/WindowTestFixture.h"

using core::MsgId;

namespace {

// A window without a component that keeps the balances it was shown.
class CoinWindow : public core::IWindow {
public:
    bool IsShown() const override { return true; }
    std::shared_ptr<engine::ui::GComponent> Component() const override { return nullptr; }
    void RefreshCoin(int32_t coins) override { shown.push_back(coins); }
    void OnLanguageChanged() override {}

    std::vector<int32_t> shown;
};

class WindowManagerCoin : public test::WindowFixture {};

TEST_F(WindowManagerCoin, ABalanceBroadcastWithoutANumberIsLoggedAndReachesNoWindow) {
    CoinWindow window;
    manager_->AddWindow(window);
    test::LogCapture log;

    // The handler is still reached and still answers 1, but the payload has the wrong type, so no
    // balance gets to the window.
    core::IMsgResult* r = core::MsgSender::SendNil(MsgId::RefashCoin);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_TRUE(window.shown.empty());
    const std::string line = "消息参数类型错误: id " +
                             std::to_string(static_cast<uint16_t>(MsgId::RefashCoin)) +
                             " 应为 core::MsgInt, 实为 core::MsgNil";
    EXPECT_EQ(log.others, (std::vector<std::string>{line}));

    r = core::MsgSender::SendInt(MsgId::RefashCoin, 250);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(window.shown, (std::vector<int32_t>{250}));
    // Still the one line from the bad message: a well-typed broadcast adds nothing to the log.
    EXPECT_EQ(log.others.size(), 1u);
    // The manager belongs to the fixture and outlives this local window, so the window is taken
    // off its list before it is destroyed.
    manager_->RemoveWindow(window);
}

}  // namespace
