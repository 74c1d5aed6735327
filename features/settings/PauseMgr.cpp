#include "features/settings/PauseMgr.h"

namespace features {

PauseMgr::PauseMgr() = default;
PauseMgr::~PauseMgr() = default;

void PauseMgr::Init() {
    // The mode of the message is not used.
    Listen(core::MsgId::OpenPauseWnd, [this](core::IMsg&) -> core::IMsgResult* {
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<Voxa3DPauseWnd>();
        }
        wnd_->Open();
        return nullptr;
    });
}

}  // namespace features
