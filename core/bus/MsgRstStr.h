/*
 * A pooled answer that has a meaningful reading only as text.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/bus/PooledResult.h"

namespace core {

class MsgRstStr : public PooledResult<MsgRstStr> {
public:
    static MsgRstStr* Get(std::string_view value) {
        MsgRstStr* r = Take();
        r->Result.assign(value);
        return r;
    }

    // The text is not parsed and nothing is logged: "7" still reads as 0, and AsBool gives false
    // even for "True".
    int32_t AsInt() const override { return 0; }
    bool AsBool() const override { return false; }
    std::string AsString() const override { return Result; }
    void Reset() override { Result.clear(); }

    std::string Result;
};

}  // namespace core
