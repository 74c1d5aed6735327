#include "game/windows/StarRewardWnd.h"

#include "core/bus/MsgSender.h"
#include "game/state/GameState.h"

namespace game {

void StarRewardWnd::Claim() {
    GameState::SpendStars(GameState::StarChestCost);
}

void StarRewardWnd::Pay(int32_t coins) {
    // The chest's coins are not an analytics record.
    core::MsgSender::SendInt(core::MsgId::InCome, coins);
}

void StarRewardWnd::OnDestroyed() {
    GiftWnd::OnDestroyed();
    core::MsgSender::SendNil(core::MsgId::OpenMain);
}

}  // namespace game
