#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskWnd.h"

namespace engine::ui {
class GObject;
}

namespace features {

// Counts what every module reports with CompleteTask, the play time in whole minutes, and saves the
// task list at most once a second after a change. It owns the task window, built on its first open.
class TaskMgr : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    // The flight of a claim's coins, as the shop and the reward windows fly them.
    static constexpr float kCoinFlightScale = 1.6F;
    static constexpr int32_t kCoinFlightCount = 8;

    TaskMgr();
    ~TaskMgr() override;
    // The handlers join first: the login counted here can finish a daily task, whose own report
    // (the dailies completed) must find them.
    void Init() override;
    bool Tick(float deltaMs) override;

    // Claims a finished task: its coins fly from `from` into `coinImage` at `to` and reach the
    // wallet as the last one lands (at once when no flight can be shown). A task claimed already
    // answers false and pays nothing, so a second tap or a tap during the flight costs nothing.
    bool Claim(int32_t taskId, glm::vec2 from, glm::vec2 to, std::weak_ptr<engine::ui::GObject> coinImage);
    // Coins that fly and reach the wallet as they land; owed in the save until then.
    void FlyCoins(int32_t coins, glm::vec2 from, glm::vec2 to, std::weak_ptr<engine::ui::GObject> coinImage);

    TaskDataMgr* Data() const { return data_.get(); }
    // Expires with the manager, for callbacks that may outlive it.
    std::weak_ptr<const char> Life() const { return life_; }
    TaskWnd* Window() const { return wnd_.get(); }

private:
    void RebuildWindow();
    // The flight of coins owed already.
    void Fly(int32_t coins, glm::vec2 from, glm::vec2 to, std::weak_ptr<engine::ui::GObject> coinImage);

    std::unique_ptr<TaskDataMgr> data_;
    std::unique_ptr<TaskWnd> wnd_;
    // A window forgotten while its exit plays; it goes once closed.
    std::unique_ptr<TaskWnd> closing_;
    // Coin flights that land after the manager is gone leave their coins owed in the save.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    float playMs_ = 0.0F;
    float saveMs_ = 0.0F;
};

}  // namespace features
