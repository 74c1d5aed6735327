#include "features/tasks/TaskMgr.h"

#include <cmath>

#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgRstListTaskData.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/PayloadAs.h"

namespace features {

namespace {
constexpr float kMinuteMs = 60000.0F;
constexpr float kSaveEveryMs = 1000.0F;
}  // namespace

TaskMgr::TaskMgr() = default;
TaskMgr::~TaskMgr() = default;

void TaskMgr::Init() {
    using core::IMsg;
    using core::IMsgResult;
    using core::MsgId;
    data_ = std::make_unique<TaskDataMgr>();
    Listen(MsgId::CompleteTask, [this](IMsg& m) -> IMsgResult* {
        if (const auto* msg = core::PayloadAs<core::MsgTaskType>(m)) {
            data_->AddProgress(msg->taskType, msg->value, msg->add);
        }
        return core::MsgRstInt::False();
    });
    Listen(MsgId::TaskList,
           [this](IMsg&) -> IMsgResult* { return core::MsgRstListTaskData::Get(&data_->tasks); });
    Listen(MsgId::GetTaskRed,
           [this](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(data_->claimableCount); });
    data_->AddProgress(core::TaskType::Daily_Login, 1, true);
    data_->CountLogin();
}

bool TaskMgr::Tick(float deltaMs) {
    if (data_ == nullptr) {
        return true;
    }
    playMs_ += deltaMs;
    if (std::floor(playMs_) > kMinuteMs - 1.0F) {
        const auto minutes = static_cast<int32_t>(playMs_ / kMinuteMs);
        playMs_ -= static_cast<float>(minutes) * kMinuteMs;
        data_->AddProgress(core::TaskType::LJ_Time, minutes, true);
    }
    saveMs_ += deltaMs;
    if (saveMs_ > kSaveEveryMs) {
        saveMs_ -= kSaveEveryMs;
        data_->Flush();
    }
    return true;
}

}  // namespace features
