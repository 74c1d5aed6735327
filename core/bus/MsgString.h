#pragma once

#include <string>
#include <string_view>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgString : public PooledMsg<MsgString> {
public:
    static MsgString* Get(MsgId id, std::string_view text) {
        MsgString* m = Take(id);
        m->text.assign(text);
        return m;
    }
    // Keeps the buffer so a reused message does not allocate for short texts.
    void Reset() override {
        PooledMsg::Reset();
        text.clear();
    }

    std::string text;
};

}  // namespace core
