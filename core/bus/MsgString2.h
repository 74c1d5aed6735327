/*
 * A pooled message with two texts, both emptied at release.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/bus/PooledMsg.h"

namespace core {

class MsgString2 : public PooledMsg<MsgString2> {
public:
    static MsgString2* Get(MsgId id, std::string_view text1, std::string_view text2) {
        MsgString2* m = Take(id);
        // Copies the characters into the pooled string, so the caller's views may end once Get
        // returns.
        m->text1.assign(text1);
        m->text2.assign(text2);
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        text1.clear();
        text2.clear();
    }

    std::string text1;
    std::string text2;
};

}  // namespace core
