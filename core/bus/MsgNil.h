/*
 * A pooled message without a payload, so it needs no Reset of its own.
 */
#pragma once

#include "core/bus/PooledMsg.h"

namespace core {

class MsgNil : public PooledMsg<MsgNil> {
public:
    static MsgNil* Get(MsgId id) { return Take(id); }
};

}  // namespace core
