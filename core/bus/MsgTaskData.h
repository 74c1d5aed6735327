/*
 * A pooled message that holds a task by value, assigned from the caller's.
 */
#pragma once

#include "core/bus/PooledMsg.h"
#include "core/bus/TaskData.h"

namespace core {

class MsgTaskData : public PooledMsg<MsgTaskData> {
public:
    static MsgTaskData* Get(MsgId id, const TaskData& task) {
        MsgTaskData* m = Take(id);
        m->Value = task;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        // Replaces the task as a whole, so a field added to TaskData needs no line here.
        Value = TaskData{};
    }

    TaskData Value;
};

}  // namespace core
