#pragma once

#include <vector>

#include "core/bus/PooledResult.h"
#include "core/bus/TaskData.h"

namespace core {

// The task list; readers take Result from the object itself. Result points at the
// task manager's live list and is valid until the bus's next tick.
class MsgRstListTaskData : public PooledResult<MsgRstListTaskData> {
public:
    static MsgRstListTaskData* Get(const std::vector<TaskData>* list) {
        MsgRstListTaskData* r = Take();
        r->Result = list;
        return r;
    }

    // The list has no single reading: these answer a default and log.
    int32_t AsInt() const override;
    bool AsBool() const override;
    std::string AsString() const override;
    void Reset() override { Result = nullptr; }

    const std::vector<TaskData>* Result = nullptr;
};

}  // namespace core
