#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/settings/ExitWnd.h"
#include "features/settings/LanguageWnd.h"
#include "features/settings/SettingWnd.h"

namespace features {

// The settings and language windows (each made on first use and kept), the help,
// the privacy page and the feedback e-mail.
//
// Until the home screen's manager exists, the exit window lives here too: it opens on
// "OpenExitWnd" (the settings window's quit button) and on the back key when no window
// lies above the bottom one (the level in play), so that quitting always asks first.
class SettingMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    SettingMgr();
    ~SettingMgr() override;
    void Init() override;
    // Reads the back key.
    bool Tick(float deltaMs) override;

    SettingWnd* Settings() const { return setting_.get(); }
    LanguageWnd* Languages() const { return language_.get(); }
    ExitWnd* Exit() const { return exit_.get(); }

    // The feedback e-mail: the body leaves room above a line the player should not edit.
    static std::string EmailBody();

private:
    std::unique_ptr<SettingWnd> setting_;
    std::unique_ptr<LanguageWnd> language_;
    std::unique_ptr<ExitWnd> exit_;
};

}  // namespace features
