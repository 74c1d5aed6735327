/*
 * What the bus dispatches: handlers are chosen by Id alone.
 */
#pragma once

#include "core/bus/MsgId.h"

namespace core {

class IMsg {
public:
    virtual ~IMsg() = default;
    virtual MsgId Id() const = 0;
};

}  // namespace core
