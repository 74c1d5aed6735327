#pragma once

#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "features/settings/LanguageBox.h"

namespace features {

// The settings: sound and vibration switches, the language drop-down, the privacy
// page, the feedback e-mail and the quit button.
class SettingWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "SettingWnd"; }
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<LanguageBox> languageBox_;
};

}  // namespace features
