/*
 * A pooled message that carries a bool callback to its handlers.
 */
#pragma once

#include <functional>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgCallBackBool : public PooledMsg<MsgCallBackBool> {
public:
    using Callback = std::function<void(bool)>;

    static MsgCallBackBool* Get(MsgId id, Callback cb) {
        MsgCallBackBool* m = Take(id);
        m->Cb = std::move(cb);
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        // Frees what the callback captured at release, instead of keeping it alive while the
        // message waits in the pool.
        Cb = nullptr;
    }

    Callback Cb;
};

}  // namespace core
