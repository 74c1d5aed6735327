#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"
#include "features/phb/TipWnd.h"

namespace features {

// The tips over the game: the rank the player has just overtaken.
class TipMgr : public core::MsgHandler, public core::IManager {
public:
    TipMgr();
    ~TipMgr() override;
    void Init() override;

    TipWnd* Window() const { return wnd_.get(); }

private:
    std::unique_ptr<TipWnd> wnd_;
};

}  // namespace features
