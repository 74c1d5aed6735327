#pragma once

#include <cstdint>

#include "core/bus/PooledMsg.h"

namespace core {

// A task's progress report: add true adds value to the progress, false replaces it.
class MsgTaskType : public PooledMsg<MsgTaskType> {
public:
    static MsgTaskType* Get(MsgId id, int32_t taskType, int32_t value, bool add) {
        MsgTaskType* m = Take(id);
        m->taskType = taskType;
        m->value = value;
        m->add = add;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        taskType = 0;
        value = 0;
        add = false;
    }

    int32_t taskType = 0;
    int32_t value = 0;
    bool add = false;
};

}  // namespace core
