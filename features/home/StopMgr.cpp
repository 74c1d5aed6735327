/*
 * Makes the stop window on the first OpenStopWnd and opens the same object again on later ones.
 */
#include "features/home/StopMgr.h"

#include "features/home/StopWnd.h"

namespace features {

// Defined here, where StopWnd is a complete type, because the unique_ptr needs that to delete it.
StopMgr::StopMgr() = default;
StopMgr::~StopMgr() = default;

void StopMgr::Init() {
    Listen(core::MsgId::OpenStopWnd, [this](core::IMsg&) -> core::IMsgResult* {
        if (stop_ == nullptr) {
            stop_ = std::make_unique<StopWnd>();
        }
        stop_->Open();
        return nullptr;
    });
}

}  // namespace features
