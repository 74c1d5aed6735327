#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"
#include "features/settings/Voxa3DPauseWnd.h"

namespace features {

// Opens the pause window when the game core pauses (OpenPauseWnd); the window is
// made on first use and kept.
class PauseMgr : public core::MsgHandler, public core::IManager {
public:
    PauseMgr();
    ~PauseMgr() override;
    void Init() override;

    PauseWnd* Window() const { return wnd_.get(); }

private:
    std::unique_ptr<PauseWnd> wnd_;
};

}  // namespace features
