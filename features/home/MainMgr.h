#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"

namespace features {

class ExitWnd;
class MainWnd;

// The home screen and the question before quitting. The very first request for the
// home screen starts the first level instead, so a new player plays at once. The
// main window is made on first use and never closed, only hidden and shown again;
// the exit window opens on "OpenExitWnd" (the settings window's quit button) and on
// the back key while no window lies above the screen underneath (the home screen or
// the level in play), so that quitting always asks first.
class MainMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    static constexpr const char* kFirstLoginKey = "FirstLogin";

    MainMgr();
    ~MainMgr() override;
    void Init() override;
    // Reads the back key.
    bool Tick(float deltaMs) override;

    // Whether this is the first request for the home screen ever; from now on it is not.
    bool FirstLogin();

    // nullptr until the home screen was first shown.
    MainWnd* Window() const { return main_.get(); }
    // nullptr until the exit window was first asked for.
    ExitWnd* Exit() const { return exit_.get(); }

private:
    void OpenMain();
    // The main window exists and has its component.
    bool MainOpen() const;

    std::unique_ptr<MainWnd> main_;
    std::unique_ptr<ExitWnd> exit_;
};

}  // namespace features
