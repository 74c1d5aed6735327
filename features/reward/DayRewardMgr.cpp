/*
 * Settles coins left owing by an earlier run and then opens the free-coin windows on request.
 * Init() pays first and registers its listeners afterwards, so old debts are settled before a
 * message can open a window through this manager. The daily gift has two further conditions,
 * checked in OpenDayReward().
 */
#include "features/reward/DayRewardMgr.h"

#include <string>

#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"
#include "features/coins/CoinMgr.h"

namespace features {

DayRewardMgr::DayRewardMgr() = default;
DayRewardMgr::~DayRewardMgr() = default;

void DayRewardMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    for (const PendingReward& owed :
         {OnlineRewardWnd::Owed(), DayRewardWnd::Owed(), SignWnd::Owed(), FreeCoinsWnd::Owed()}) {
        // Only a positive payment is logged; a window that owed nothing passes silently.
        if (const int32_t paid = owed.Pay(); paid > 0) {
            engine::Log::Info("DayRewardMgr: " + std::to_string(paid) + " coins were still in the air (" +
                              owed.Key() + "); paid now");
        }
    }
    Listen(MsgId::OpenOnlineRewardWnd, [this](IMsg&) -> IMsgResult* {
        if (online_ == nullptr) {
            online_ = std::make_unique<OnlineRewardWnd>(OnlineRewardWnd::kBaseReward);
        }
        online_->Open();
        return nullptr;
    });
    Listen(MsgId::OpenDayRewardWnd, [this](IMsg&) -> IMsgResult* {
        OpenDayReward();
        return nullptr;
    });
    Listen(MsgId::OpenSignWnd, [this](IMsg&) -> IMsgResult* {
        if (sign_ == nullptr) {
            sign_ = std::make_unique<SignWnd>();
        }
        sign_->Open();
        return core::MsgRstInt::True();
    });
    Listen(MsgId::OpenFreeCoins, [this](IMsg&) -> IMsgResult* {
        if (free_ == nullptr) {
            free_ = std::make_unique<FreeCoinsWnd>();
            // The window gets a function, not a number, so that it can read the current count
            // whenever it needs it.
            free_->SetWatchedCount([] { return CoinMgr::AdsWatchedCount(); });
        }
        free_->Open();
        return core::MsgRstInt::True();
    });
}

void DayRewardMgr::OpenDayReward() {
    // Not in the very first launch: the player has just arrived.
    core::IMsgResult* first = core::MsgSender::SendNil(core::MsgId::GetFirstLoginDay);
    // If nobody answers the message, the launch does not count as the first and the gift may open.
    if (first != nullptr && first->AsInt() != 0) {
        return;
    }
    // The claim is read from the save, so a gift taken before a restart also keeps the window
    // shut.
    if (DayRewardWnd::ClaimedOn(LocalDay::Now())) {
        return;
    }
    if (day_ == nullptr) {
        day_ = std::make_unique<DayRewardWnd>();
    }
    day_->Open();
}

}  // namespace features
