#pragma once

#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// The list of the game's languages, each in its own script; choosing one changes
// the language at once and the window stays open.
class LanguageWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "Pourly"; }
    std::string ComponentName() const override { return "LanguageWnd"; }
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;
};

}  // namespace features
