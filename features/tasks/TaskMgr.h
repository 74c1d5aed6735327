#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/tasks/TaskDataMgr.h"

namespace features {

// Counts what every module reports with CompleteTask, the play time in whole minutes, and saves the
// task list at most once a second after a change.
class TaskMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    TaskMgr();
    ~TaskMgr() override;
    // The handlers join first: the login counted here can finish a daily task, whose own report
    // (the dailies completed) must find them.
    void Init() override;
    bool Tick(float deltaMs) override;

    TaskDataMgr* Data() const { return data_.get(); }

private:
    std::unique_ptr<TaskDataMgr> data_;
    float playMs_ = 0.0F;
    float saveMs_ = 0.0F;
};

}  // namespace features
