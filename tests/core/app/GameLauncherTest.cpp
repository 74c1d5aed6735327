/*
 * Runs GameLauncher::Init on a plan whose steps write their names to a shared list, then compares
 * the list with the expected order. Components come first, then registrations, then the base
 * managers. The game managers wait for the InitMgrCtrl message, which the launcher's registry
 * answers by building them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameLauncher.h"
#include "core/app/LaunchPlan.h"
#include "core/bus/MsgBus.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"
#include "core/time/TimeMgr.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

using core::IManager;
using core::MsgId;

// Shared by the plan's functions and the managers they build, so SetUp clears it before each test.
std::vector<std::string> events;

// Says when it is built and initialised.
class NamedManager : public IManager {
public:
    // Records name_ and not name, which has been moved from by the time the body runs.
    explicit NamedManager(std::string name) : name_(std::move(name)) { events.push_back(name_ + ".Built"); }
    void Init() override { events.push_back(name_ + ".Init"); }

private:
    std::string name_;
};

// Returns a factory holding its own copy of the name. Nothing is built, and no event written,
// until the factory is called.
std::function<std::unique_ptr<IManager>()> Named(const std::string& name) {
    return [name] { return std::unique_ptr<IManager>(std::make_unique<NamedManager>(name)); };
}

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        core::ObjectPool::Instance().ResetForTests();
        core::TimeMgr::ResetForTests();
        engine::Time::ResetForTests();
        engine::Time::SetClock(&clock_);
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        // The launcher goes before the pool and the time state are reset, so its destruction still
        // finds them as the test left them.
        launcher_.reset();
        core::ObjectPool::Instance().ResetForTests();
        core::TimeMgr::ResetForTests();
        engine::Time::ResetForTests();
        engine::Log::SetStderr(true);
    }

    // A plan whose every step says when it runs.
    core::LaunchPlan Plan() {
        core::LaunchPlan plan;
        plan.rootComponents = {
            [](engine::GameObject& root) {
                root.AddComponent<core::TimeMgr>();
                events.push_back("TimeMgr");
            },
            [](engine::GameObject&) { events.push_back("Second"); },
        };
        // Tells from MsgBus::Instance whether registrations run before the base table is built,
        // because that table creates the bus.
        plan.registrations = {[] {
            events.push_back(core::MsgBus::Instance == nullptr ? "Registered, no bus yet"
                                                               : "Registered late");
        }};
        // Place 3 is listed before place 2 on purpose: the expected "Earlier" before "Later" can
        // then come from sorting by place, not from the order of the list.
        plan.baseManagers = {
            {1, "MsgBus", [] { return std::unique_ptr<IManager>(std::make_unique<core::MsgBus>()); }},
            {3, "Later", Named("Later")},
            {2, "Earlier", Named("Earlier")},
        };
        plan.gameManagers = {{7, "Game", Named("Game")}};
        return plan;
    }

    engine::ManualClock clock_;
    engine::Scene scene_;
    std::unique_ptr<core::GameLauncher> launcher_ = std::make_unique<core::GameLauncher>();
};

TEST_F(Launcher, AddsThePlansComponentsThenRegistersThenBuildsItsTables) {
    engine::GameObject& root = scene_.Create("main");
    launcher_->Init(root, Plan());
    // Both Built events precede the first Init, so a manager's Init can count on the whole base
    // table being constructed.
    EXPECT_EQ(events,
              (std::vector<std::string>{"TimeMgr", "Second", "Registered, no bus yet", "Earlier.Built",
                                        "Later.Built", "Earlier.Init", "Later.Init"}));
    ASSERT_NE(launcher_->Registry(), nullptr);
    // The bus is the third base manager; it writes no event, so it shows up in the count and not
    // in the list.
    EXPECT_EQ(launcher_->Registry()->BaseCount(), 3u);
    EXPECT_EQ(launcher_->Registry()->GameCount(), 0u);
    EXPECT_EQ(root.GetComponent<core::TimeMgr>(), core::TimeMgr::Instance);

    // The plan's game table is the one InitMgrCtrl builds.
    events.clear();
    core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    EXPECT_EQ(events, (std::vector<std::string>{"Game.Built", "Game.Init"}));
    EXPECT_EQ(launcher_->Registry()->GameCount(), 1u);
}

}  // namespace
