#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/social/GoodWnd.h"

namespace features {

// The rating request: a five-star window that sends satisfied players to the app's
// store page. Once a player went there it is not asked for again.
class GoodMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    static constexpr const char* kOpenedStoreKey = "_OpenedStore";
    // Play time (scaled milliseconds) before an unforced request may show.
    static constexpr float kMinPlayMs = 360000.0f;

    GoodMgr();
    ~GoodMgr() override;
    void Init() override;
    bool Tick(float deltaMs) override;

    bool Reviewed() const { return reviewed; }
    float PlayMs() const { return playMs; }
    GoodWnd* Window() const { return wnd_.get(); }

private:
    bool reviewed = false;  // NOLINT(readability-identifier-naming): the name the game gives it
    float playMs = 0.0f;    // NOLINT(readability-identifier-naming): the name the game gives it
    std::unique_ptr<GoodWnd> wnd_;
};

}  // namespace features
