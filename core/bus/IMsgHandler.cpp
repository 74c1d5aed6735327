/*
 * Takes a dying handler off every live bus, so no later dispatch reaches it.
 */
#include "core/bus/IMsgHandler.h"

#include "core/bus/MsgBus.h"

namespace core {

IMsgHandler::~IMsgHandler() {
    MsgBus::RemoveFromEveryBus(this);
}

}  // namespace core
