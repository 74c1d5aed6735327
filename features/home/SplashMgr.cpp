#include "features/home/SplashMgr.h"

#include "core/bus/MsgRstInt.h"
#include "features/home/SplashWnd.h"

namespace features {

SplashMgr::SplashMgr() = default;
SplashMgr::~SplashMgr() = default;

void SplashMgr::Init() {
    Listen(core::MsgId::OpenSplash, [this](core::IMsg&) -> core::IMsgResult* {
        if (splash_ == nullptr) {
            splash_ = std::make_unique<SplashWnd>();
        }
        splash_->Open();
        if (!splash_->IsOpen()) {
            // A broken splash must not keep the player out of the game.
            splash_->LaunchWithoutWindow();
        }
        return core::MsgRstInt::False();
    });
}

}  // namespace features
