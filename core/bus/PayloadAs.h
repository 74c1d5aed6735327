#pragma once

#include <typeindex>
#include <typeinfo>

#include "core/bus/IMsg.h"

namespace core {

// Writes the warning for a message that does not carry the payload class its
// handler expects: the message id, the expected class and the class it carries.
void LogPayloadMismatch(const IMsg& msg, std::type_index expected);

// How a handler reads its message: the message as the payload class it expects,
// or nullptr when it carries another one, which is logged with the id and the
// expected class; the handler then answers as it does when there is nothing to
// do. Classes listed after the expected one are accepted quietly and also answer
// nullptr: a handler that takes MsgNil or MsgInt for one id reads the number with
// PayloadAs<MsgInt, MsgNil> and logs only a third kind.
template <class Expected, class... AlsoAccepted>
Expected* PayloadAs(IMsg& msg) {
    if (auto* payload = dynamic_cast<Expected*>(&msg)) {
        return payload;
    }
    if (!(... || (dynamic_cast<AlsoAccepted*>(&msg) != nullptr))) {
        LogPayloadMismatch(msg, typeid(Expected));
    }
    return nullptr;
}

}  // namespace core
