/*
 * A pooled message that pairs a text with a 64-bit number. Get copies the text and sets the
 * number; Reset returns them to empty and 0 for the next use.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgStringLong : public PooledMsg<MsgStringLong> {
public:
    static MsgStringLong* Get(MsgId id, std::string_view text, int64_t value) {
        MsgStringLong* m = Take(id);
        m->text.assign(text);
        m->value = value;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        text.clear();
        value = 0;
    }

    std::string text;
    int64_t value = 0;
};

}  // namespace core
