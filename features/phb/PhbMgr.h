#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/phb/BoardRegistry.h"
#include "features/phb/PhbWnd.h"
#include "features/phb/RivalTracker.h"

namespace features {

// The leaderboard: its pages (cached, refreshed every minute while signed in and no
// level is on screen), the leaderboard window, the score report, the game services'
// own leaderboard screen and the rival tracker of a level.
class PhbMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    PhbMgr();
    ~PhbMgr() override;
    void Init() override;
    bool Tick(float deltaMs) override;

    BoardRegistry& Registry() { return *registry_; }
    PhbWnd* Window() const { return wnd_.get(); }
    RivalTracker* Tracker() const { return tracker_.get(); }

private:
    std::unique_ptr<BoardRegistry> registry_;
    std::unique_ptr<PhbWnd> wnd_;
    // A window forgotten while its exit plays; it goes once closed.
    std::unique_ptr<PhbWnd> closing_;
    std::unique_ptr<RivalTracker> tracker_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace features
