#pragma once

#include <string>
#include <string_view>

#include "core/bus/PooledMsg.h"

namespace core {

// Event name, parameter name, parameter value (the analytics handlers read it).
class MsgString3 : public PooledMsg<MsgString3> {
public:
    static MsgString3* Get(MsgId id, std::string_view text1, std::string_view text2, std::string_view text3) {
        MsgString3* m = Take(id);
        m->text1.assign(text1);
        m->text2.assign(text2);
        m->text3.assign(text3);
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        text1.clear();
        text2.clear();
        text3.clear();
    }

    std::string text1;
    std::string text2;
    std::string text3;
};

}  // namespace core
