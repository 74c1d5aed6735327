#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

class StopWnd;

// Opens the stop window when the idle watch asks for it (OpenStopWnd); the window
// object is made on first use and kept.
class StopMgr : public core::MsgHandler, public core::IManager {
public:
    StopMgr();
    ~StopMgr() override;
    void Init() override;

    // nullptr until the first OpenStopWnd.
    StopWnd* Window() const { return stop_.get(); }

private:
    std::unique_ptr<StopWnd> stop_;
};

}  // namespace features
