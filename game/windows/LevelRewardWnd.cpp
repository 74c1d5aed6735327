/*
 * Uses up the level gift when GiftWnd claims it, and books the coins as income when their flight
 * ends.
 */
#include "game/windows/LevelRewardWnd.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "game/state/GameState.h"

namespace game {

void LevelRewardWnd::Claim() {
    GameState::ConsumeLevelGift();
}

void LevelRewardWnd::Pay(int32_t coins) {
    core::MsgSender::InCome(coins, "在线奖励=>" + std::to_string(coins));
}

}  // namespace game
