/*
 * A pooled message with two 32-bit numbers, to which the class itself gives no meaning. Get writes
 * both and Reset zeroes both, so a reused message starts without old values.
 */
#pragma once

#include <cstdint>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgInt2 : public PooledMsg<MsgInt2> {
public:
    static MsgInt2* Get(MsgId id, int32_t value1, int32_t value2) {
        MsgInt2* m = Take(id);
        m->value1 = value1;
        m->value2 = value2;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        value1 = 0;
        value2 = 0;
    }

    int32_t value1 = 0;
    int32_t value2 = 0;
};

}  // namespace core
