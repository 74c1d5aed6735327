/*
 * Keeps a handler's functions by message id and finds the one the bus asks for by a linear walk.
 */
#include "core/bus/MsgHandler.h"

#include "core/bus/MsgBus.h"

namespace core {

bool MsgHandler::TryGetHandler(MsgId id, const MsgHandlerFunc*& fn) const {
    for (const auto& [listened, f] : handlers_) {
        if (listened == id) {
            fn = f.get();
            return true;
        }
    }
    // fn is left untouched on a miss, so a caller may read it only after true.
    return false;
}

void MsgHandler::Listen(MsgId id, MsgHandlerFunc fn) {
    for (const auto& entry : handlers_) {
        if (entry.first == id) {
            // The function passed in is dropped here, together with what it captured.
            return;
        }
    }
    handlers_.emplace_back(id, std::make_unique<MsgHandlerFunc>(std::move(fn)));
}

void MsgHandler::RegisterSelf() {
    MsgBus::Register(this);
}

}  // namespace core
