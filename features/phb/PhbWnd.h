#pragma once

#include <memory>

#include <string>

#include "core/bus/MsgPhbCb.h"
#include "core/ui/BaseWindow.h"

namespace features {

class BottomBar;

// The leaderboard: the weekly or the all-time top scores ("_Tab" 0 or 1) in "_List",
// the player's own row first, and the bottom tab bar on "_BottomBtn".
class PhbWnd : public core::BaseWindow {
public:
    PhbWnd();
    ~PhbWnd() override;
    // The rows of a page, as the list shows them: the player's own row first when known.
    struct Rows {
        bool hasMe = false;
        core::BoardEntry me;
        std::vector<core::BoardEntry> entries;
        int Count() const { return static_cast<int>(entries.size()) + (hasMe ? 1 : 0); }
        const core::BoardEntry& At(int row) const;
    };

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "PhbWnd"; }
    uint8_t AdsPos() const override { return 0; }
    bool Batching() const override { return false; }
    bool BlankCloses() const override { return false; }
    void OnLanguageChanged() override;

    // The page the list is asked for: the view index of the selected tab (1 weekly, 2 all time).
    int32_t SelectedKind() const;
    // The callback a view tells its pages; it answers false once the component is gone.
    core::MsgPhbCb::Callback PageCallback() const;
    // Shows one row of the list.
    static void RenderRow(const core::BoardEntry& entry, bool me, engine::ui::GObject& item);

    // The tab bar along the bottom (the leaderboard's tab selected); nullptr before the window opens.
    BottomBar* Bar() const { return bar_.get(); }

protected:
    void OnOpen() override;
    void OnShown() override;

private:
    std::unique_ptr<BottomBar> bar_;
};

}  // namespace features
