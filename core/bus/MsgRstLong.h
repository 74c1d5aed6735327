/*
 * A pooled 64-bit answer that can also be read as a narrower number, a truth value or decimal
 * text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/bus/PooledResult.h"

namespace core {

class MsgRstLong : public PooledResult<MsgRstLong> {
public:
    static MsgRstLong* Get(int64_t value) {
        MsgRstLong* r = Take();
        r->value = value;
        return r;
    }

    // The low 32 bits, as a modular cast.
    int32_t AsInt() const override { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
    // Tests all 64 bits: 4294967296 is true here although AsInt gives 0 for it. Any nonzero value
    // counts, while MsgRstInt takes only 1 as true.
    bool AsBool() const override { return value != 0; }
    std::string AsString() const override { return std::to_string(value); }
    void Reset() override { value = 0; }

    int64_t value = 0;
};

}  // namespace core
