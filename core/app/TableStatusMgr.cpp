/*
 * Init raises the ready flag and answers GetTableStatus with it; before Init the id has no
 * function here.
 */
#include "core/app/TableStatusMgr.h"

#include "core/bus/MsgRstBool.h"

namespace core {

void TableStatusMgr::Init() {
    ready_ = true;
    Listen(MsgId::GetTableStatus, [this](IMsg&) -> IMsgResult* { return MsgRstBool::Get(ready_); });
}

}  // namespace core
