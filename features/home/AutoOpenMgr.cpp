/*
 * Counts launches in the player prefs and asks for a rating on some of them. The AutoOpenWnd
 * message runs AutoOpen, which loads the stored count into launchCount, stores one more and then
 * decides whether to ask. IsPastNewPlayer reads that same static, so its launch test means
 * something only after AutoOpen has run.
 */
#include "features/home/AutoOpenMgr.h"

#include <limits>
#include <string>

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "features/coins/CoinMgr.h"

namespace features {
namespace {

const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::AutoOpenMgr",
                                                 &AutoOpenMgr::ResetForTests};

}  // namespace

AutoOpenMgr::AutoOpenMgr() = default;
AutoOpenMgr::~AutoOpenMgr() = default;

void AutoOpenMgr::ResetForTests() {
    launchCount = 0;
}

void AutoOpenMgr::Init() {
    Listen(core::MsgId::AutoOpenWnd, [this](core::IMsg&) -> core::IMsgResult* {
        AutoOpen();
        return core::MsgRstInt::True();
    });
}

void AutoOpenMgr::AutoOpen() {
    launchCount = core::PlayerPrefsMgr::GetInt(kLaunchKey, 0);
    // A damaged count stays where it is rather than running past the top.
    if (launchCount < std::numeric_limits<int32_t>::max()) {
        core::PlayerPrefsMgr::SetInt(kLaunchKey, launchCount + 1);
    }
    if (launchCount == 0) {
        return;
    }
    core::IMsgResult* reviewed = core::MsgSender::SendNil(core::MsgId::CanReview);
    const bool beenToStore = reviewed != nullptr && reviewed->AsBool();
    // No answer counts as not having been to the store. Stored counts 1, 3 and 5, which are
    // launches 2, 4 and 6, ask; 0 has already returned above.
    if (!beenToStore && launchCount % 2 == 1) {
        engine::Log::Info("AutoOpenMgr: launch " + std::to_string(launchCount + 1) + "; asking for a rating");
        core::MsgSender::SendInt(core::MsgId::OpenGoodWnd, kRateWithoutConditions);
    }
}

bool AutoOpenMgr::IsPastNewPlayer() {
    return launchCount >= 3 || CoinMgr::IsPastFirstSession();
}

}  // namespace features
