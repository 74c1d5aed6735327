#include "core/bus/MsgHandler.h"

#include "core/bus/MsgBus.h"

namespace core {

bool MsgHandler::TryGetHandler(MsgId id, const MsgHandlerFunc*& fn) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) {
        return false;
    }
    fn = &it->second;
    return true;
}

void MsgHandler::Listen(MsgId id, MsgHandlerFunc fn) {
    handlers_.try_emplace(id, std::move(fn));
}

void MsgHandler::RegisterSelf() {
    MsgBus::Register(this);
}

}  // namespace core
