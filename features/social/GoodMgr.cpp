/*
 * Decides when the rating window may open and remembers that the player was sent to the store.
 * Tick gathers play time, OpenGoodWnd checks it, and SendGood sets the flag that ends both the
 * counting and the unforced requests. The flag is stored and read back in Init, while the play
 * time starts at zero with each manager.
 */
#include "features/social/GoodMgr.h"

#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/PayloadAs.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/log/Log.h"
#include "services/host/SDKUtils.h"

namespace features {

GoodMgr::GoodMgr() = default;
GoodMgr::~GoodMgr() = default;

void GoodMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    reviewed = core::PlayerPrefsMgr::GetInt(kOpenedStoreKey, 0) == 1;
    Listen(MsgId::OpenGoodWnd, [this](IMsg& m) -> IMsgResult* {
        const auto* msg = core::PayloadAs<core::MsgInt>(m);
        const bool forced = msg != nullptr && msg->value == 1;
        // A payload of 1 skips both conditions. Otherwise play time must exceed 360000 ms, six
        // minutes: at exactly 360000 the window stays closed.
        if (forced || (playMs > kMinPlayMs && !reviewed)) {
            if (wnd_ == nullptr) {
                wnd_ = std::make_unique<GoodWnd>();
            }
            wnd_->Open();
        }
        return core::MsgRstInt::True();
    });
    Listen(MsgId::SendGood, [this](IMsg&) -> IMsgResult* {
        reviewed = true;
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->JumpAppStore();
        } else {
            engine::Log::Warning("GoodMgr: no host to open the store page with");
        }
        core::PlayerPrefsMgr::SetInt(kOpenedStoreKey, 1);
        return core::MsgRstInt::True();
    });
    Listen(MsgId::CanReview, [this](IMsg&) -> IMsgResult* { return core::MsgRstBool::Get(reviewed); });
}

bool GoodMgr::Tick(float deltaMs) {
    if (!reviewed && deltaMs > 0.0f) {
        playMs += deltaMs;
    }
    return true;
}

}  // namespace features
