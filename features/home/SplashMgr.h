#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

class SplashWnd;

// Opens the splash window when the start-up asks for it (OpenSplash); the window
// is made on first use and kept.
class SplashMgr : public core::MsgHandler, public core::IManager {
public:
    SplashMgr();
    ~SplashMgr() override;

    void Init() override;

    // nullptr until the first OpenSplash.
    SplashWnd* Window() const { return splash_.get(); }

private:
    std::unique_ptr<SplashWnd> splash_;
};

}  // namespace features
