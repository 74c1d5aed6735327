/*
 * A pooled yes-or-no answer, such as the one TableStatusMgr gives for GetTableStatus.
 */
#pragma once

#include "core/bus/PooledResult.h"

namespace core {

class MsgRstBool : public PooledResult<MsgRstBool> {
public:
    static MsgRstBool* Get(bool value) {
        MsgRstBool* r = Take();
        r->Result = value;
        return r;
    }

    int32_t AsInt() const override { return Result ? 1 : 0; }
    bool AsBool() const override { return Result; }
    // Capitalised words, not the 1 and 0 of AsInt: a reader that compares text has to match the
    // case.
    std::string AsString() const override { return Result ? "True" : "False"; }
    void Reset() override { Result = false; }

    bool Result = false;
};

}  // namespace core
