#pragma once

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace core {

// Answers whether the configuration tables are ready (GetTableStatus).
class TableStatusMgr : public MsgHandler, public IManager {
public:
    void Init() override;
    bool TablesReady() const { return ready_; }

private:
    bool ready_ = false;
};

}  // namespace core
