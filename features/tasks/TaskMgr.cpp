/*
 * Connects the task list with the bus, the game's ticks and the task window. CompleteTask reports
 * go to TaskDataMgr and refresh an open window, while Tick adds play time, saves and retries old
 * debts. Coins are booked as owed before their flight is requested, and the callback for the
 * landing pays them. Tick, Claim and FlyCoins do nothing until Init has created the data.
 */
#include "features/tasks/TaskMgr.h"

#include <cmath>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgRstListTaskData.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/PayloadAs.h"
#include "engine/log/Log.h"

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
        // A message with another payload counts nothing, yet the window is still refreshed.
        if (const auto* msg = core::PayloadAs<core::MsgTaskType>(m)) {
            data_->AddProgress(msg->taskType, msg->value, msg->add);
        }
        RebuildWindow();
        return core::MsgRstInt::False();
    });
    Listen(MsgId::TaskList,
           [this](IMsg&) -> IMsgResult* { return core::MsgRstListTaskData::Get(&data_->tasks); });
    Listen(MsgId::GetTaskRed,
           [this](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(data_->claimableCount); });
    Listen(MsgId::OpenTaskWnd, [this](IMsg& m) -> IMsgResult* {
        if (wnd_ == nullptr) {
            wnd_ = std::make_unique<TaskWnd>(*this);
        }
        wnd_->Open();
        // Opened from a level (MsgInt 1), closing it leaves the game as it is.
        const auto* fromGame = dynamic_cast<const core::MsgInt*>(&m);
        // Set on each opening because the window is reused and would keep the old value.
        // TaskWnd::OnDestroyed reads it to decide whether to send Play.
        wnd_->openedFromGame = fromGame != nullptr && fromGame->value == 1;
        wnd_->Rebuild();
        return core::MsgRstInt::True();
    });
    Listen(MsgId::CloseTaskWnd, [this](IMsg&) -> IMsgResult* {
        if (wnd_ != nullptr) {
            // Closed before the move, which leaves wnd_ null. A request to open during the exit
            // therefore builds a new window, and Tick frees the old one.
            wnd_->Close();
            closing_ = std::move(wnd_);
        }
        return nullptr;
    });
    Listen(MsgId::HideTaskWnd, [this](IMsg&) -> IMsgResult* {
        if (wnd_ != nullptr && wnd_->IsOpen()) {
            wnd_->Hide();
        }
        return nullptr;
    });
    data_->AddProgress(core::TaskType::Daily_Login, 1, true);
    data_->CountLogin();
}

void TaskMgr::RebuildWindow() {
    if (wnd_ != nullptr && wnd_->IsOpen()) {
        wnd_->Rebuild();
    }
}

bool TaskMgr::Claim(int32_t taskId, glm::vec2 from, glm::vec2 to,
                    std::weak_ptr<engine::ui::GObject> coinImage) {
    if (data_ == nullptr) {
        return false;
    }
    const int32_t coins = data_->Claim(taskId);
    // Only a negative number is a failure. A claim worth 0 goes on to Fly and ends in a Pay that
    // does nothing.
    if (coins < 0) {
        return false;
    }
    Fly(coins, from, to, std::move(coinImage));
    return true;
}

void TaskMgr::FlyCoins(int32_t coins, glm::vec2 from, glm::vec2 to,
                       std::weak_ptr<engine::ui::GObject> coinImage) {
    if (data_ == nullptr || coins <= 0) {
        return;
    }
    // Must come before Fly, which may land at once: Pay takes only what is in flight, so coins not
    // booked yet would not be paid.
    data_->Owe(coins);
    Fly(coins, from, to, std::move(coinImage));
}

void TaskMgr::Fly(int32_t coins, glm::vec2 from, glm::vec2 to, std::weak_ptr<engine::ui::GObject> coinImage) {
    std::weak_ptr<const char> life = life_;
    // This can run after the manager is gone, so the token is tested before data_ is touched
    // through `this`.
    auto land = [this, life, coins] {
        if (!life.expired()) {
            data_->Pay(coins);
        }
    };
    // A null answer is taken to mean that no flight will call back. The landing then runs here;
    // otherwise the coins would stay in flight for the rest of this launch.
    if (core::MsgSender::SendCbVec2Img(core::MsgId::PlayLoopBeizer, from, to, land, std::move(coinImage),
                                       kCoinFlightScale, "", kCoinFlightCount) == nullptr) {
        engine::Log::Info("TaskMgr: no coin flight can be shown here; the task pays at once");
        land();
    }
}

bool TaskMgr::Tick(float deltaMs) {
    if (data_ == nullptr) {
        return true;
    }
    // Coins a claim of an earlier launch left owed, paid once the wallet is there to take them.
    if (data_->OwedFromBefore() > 0) {
        data_->PayOwed();
    }
    if (closing_ != nullptr && !closing_->IsOpen()) {
        closing_.reset();
    }
    playMs_ += deltaMs;
    // True from 60000 on: 59999.6 is floored to 59999 and waits. At 125000, 2 minutes are counted
    // and 5000 ms stay, so a long frame loses no time.
    if (std::floor(playMs_) > kMinuteMs - 1.0F) {
        const auto minutes = static_cast<int32_t>(playMs_ / kMinuteMs);
        playMs_ -= static_cast<float>(minutes) * kMinuteMs;
        data_->AddProgress(core::TaskType::LJ_Time, minutes, true);
        RebuildWindow();
    }
    saveMs_ += deltaMs;
    if (saveMs_ > kSaveEveryMs) {
        // Takes off one interval and keeps the rest: 1016 leaves 16. After a frame of 3500 ms the
        // next ticks flush as well, until the surplus is used up.
        saveMs_ -= kSaveEveryMs;
        data_->Flush();
    }
    return true;
}

}  // namespace features
