#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"
#include "features/settings/LanguageWnd.h"
#include "features/settings/SettingWnd.h"

namespace features {

// The settings and language windows (each made on first use and kept), the help,
// the privacy page and the feedback e-mail.
class SettingMgr : public core::MsgHandler, public core::IManager {
public:
    SettingMgr();
    ~SettingMgr() override;
    void Init() override;

    SettingWnd* Settings() const { return setting_.get(); }
    LanguageWnd* Languages() const { return language_.get(); }

    // The feedback e-mail: the body leaves room above a line the player should not edit.
    static std::string EmailBody();

private:
    std::unique_ptr<SettingWnd> setting_;
    std::unique_ptr<LanguageWnd> language_;
};

}  // namespace features
