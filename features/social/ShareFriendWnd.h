#pragma once

#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// The invitation to play with friends: its one button shares and closes.
class ShareFriendWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "Pourly"; }
    std::string ComponentName() const override { return "ShareFriendWnd"; }
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;
};

}  // namespace features
