/*
 * A pooled message with one 32-bit number, filled by Get and zeroed at release.
 */
#pragma once

#include <cstdint>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgInt : public PooledMsg<MsgInt> {
public:
    static MsgInt* Get(MsgId id, int32_t value) {
        MsgInt* m = Take(id);
        m->value = value;
        return m;
    }
    void Reset() override {
        // This override replaces the base version, so the base part is reached only through this
        // call.
        PooledMsg::Reset();
        value = 0;
    }

    int32_t value = 0;
};

}  // namespace core
