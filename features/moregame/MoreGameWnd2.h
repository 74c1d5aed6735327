#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/ui/BaseWindow.h"
#include "features/moregame/MoreGame.h"

namespace features {

// The maker's other games that are not installed yet, one a group, in a random
// order: a tap opens the game's store page. Below them the count of games already
// installed, which leads to the task window, the video channel and the store's
// list of the maker's games.
class MoreGameWnd2 : public core::BaseWindow {
public:
    MoreGameWnd2();
    ~MoreGameWnd2() override;

    std::string PackageName() const override { return "UtilsPkg"; }
    std::string ComponentName() const override { return "MoreGameWnd2"; }
    uint8_t AdsPos() const override { return 0; }
    void OnLanguageChanged() override;

    // Called with true when the window is gone.
    core::MsgCallBackBool::Callback closeCallback;
    // The player asked for the task window, which opens when this one is gone.
    bool goToTasks = false;

    // Of the ready games: how many are installed, and the others shown, one a group.
    static int32_t installedCount;
    static std::vector<std::shared_ptr<MoreGame>> shownGames;
    static std::vector<int32_t> shownOrder;
    // Added to a store address: where the visit came from (this app).
    static std::string referrer;
    static void ResetForTests();

    // Sorts the ready games into installed and shown; an installed game the player
    // visited counts one Download. Then the install report and the home screen's badge.
    static void RefreshShown();
    // The shown games again, in a new order, with the installed count.
    void Reinit();

protected:
    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void RenderItem(int index, engine::ui::GObject& item);
    void SetDescText();
};

}  // namespace features
