#pragma once

#include <cstdint>

#include "core/bus/PooledResult.h"

namespace core {

class MsgRstInt : public PooledResult<MsgRstInt> {
public:
    static MsgRstInt* Get(int32_t value);
    // Each call takes a fresh object from the pool.
    static MsgRstInt* True() { return Get(1); }
    static MsgRstInt* False() { return Get(0); }

    int32_t AsInt() const override { return value; }
    // Only 1 reads as true: 2 and -1 are false.
    bool AsBool() const override { return value == 1; }
    std::string AsString() const override;
    void Reset() override { value = 0; }

    int32_t value = 0;
};

}  // namespace core
