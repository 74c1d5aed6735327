#pragma once

#include "core/bus/PooledMsg.h"
#include "features/tasks/TaskData.h"

namespace core {

class MsgTaskData : public PooledMsg<MsgTaskData> {
public:
    static MsgTaskData* Get(MsgId id, const features::TaskData& task) {
        MsgTaskData* m = Take(id);
        m->Value = task;
        return m;
    }
    void Reset() override {
        PooledMsg::Reset();
        Value = features::TaskData{};
    }

    features::TaskData Value;
};

}  // namespace core
