/*
 * Fills in the collection reward's steps for GiftWnd: resetting the task, paying coins with the
 * life bonus, and asking for the main window.
 */
#include "game/windows/CollectRewardWnd.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "game/state/GameState.h"

namespace game {

void CollectRewardWnd::Claim() {
    GameState::ResetCollectTask();
}

void CollectRewardWnd::Pay(int32_t coins) {
    GameState::GrantLifeBonus();
    core::MsgSender::InCome(coins, "收集任务奖励：" + std::to_string(coins));
}

void CollectRewardWnd::AfterPay() {
    core::MsgSender::SendNil(core::MsgId::OpenMain);
}

}  // namespace game
