/*
 * Keeps a coin debt in the player prefs under a key, so any object built with that key can settle
 * it. Promise overwrites the amount, Owed reads it, and Pay clears it before sending the income.
 */
#include "features/reward/PendingReward.h"

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/log/Log.h"

namespace features {

PendingReward::PendingReward(std::string_view key, std::string_view source) : key_(key), source_(source) {}

void PendingReward::Promise(int32_t amount) const {
    // A zero or negative amount stores 0, which also cancels an earlier promise.
    core::PlayerPrefsMgr::SetInt(key_, amount > 0 ? amount : 0);
}

int32_t PendingReward::Owed() const {
    const int32_t owed = core::PlayerPrefsMgr::GetInt(key_, 0);
    if (owed < 0) {
        engine::Log::Warning("PendingReward: \"" + key_ + "\" holds " + std::to_string(owed) +
                             " coins owed; nothing is paid for it");
        // Reset so that the next read finds a plain 0 and does not warn again.
        core::PlayerPrefsMgr::SetInt(key_, 0);
        return 0;
    }
    return owed;
}

int32_t PendingReward::Pay() const {
    const int32_t owed = Owed();
    if (owed == 0) {
        return 0;
    }
    // Cleared first: a handler of InCome that opened the window again would find no debt.
    core::PlayerPrefsMgr::SetInt(key_, 0);
    core::MsgSender::InCome(owed, source_ + std::to_string(owed));
    return owed;
}

}  // namespace features
