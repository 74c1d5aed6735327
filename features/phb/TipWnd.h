#pragma once

#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// A short banner over the game: "tips" with its controllers "Model" and "lv" and the
// loader "lvIcon"; the transition "show" brings it in and takes it away, and the
// window closes when it ends.
class TipWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "Pourly"; }
    std::string ComponentName() const override { return "TipWnd"; }
    bool BlankCloses() const override { return false; }

    // The rank the player has just overtaken.
    void ShowScoreTip(int32_t rank);
};

}  // namespace features
