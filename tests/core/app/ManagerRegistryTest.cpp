/*
 * Builds a ManagerRegistry from a base and a game table of fake managers and follows it through
 * construction, dispatch, ticking and destruction. The base managers exist at once; the game
 * managers are built when InitMgrCtrl reaches the registry over the bus. TimeMgr drives the ticks,
 * so each test frame advances a manual clock and then updates it. The fakes write to one event
 * list, whose order is what most checks compare. Tables are sorted by place, and an entry without
 * a factory is skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgBus.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"
#include "core/time/TimeMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using core::IManager;
using core::ITickable;
using core::ManagerEntry;
using core::ManagerRegistry;
using core::MsgId;

// Written by the fakes' Init, Tick and message handlers. Tests clear it after building when they
// want to see just what follows.
std::vector<std::string> events;

// A manager that answers one id, and ticks when asked to.
class FakeManager : public core::MsgHandler, public IManager, public ITickable {
public:
    FakeManager(std::string name, MsgId answers, int32_t answer)
        : name_(std::move(name)), id_(answers), answer_(answer) {}
    void Init() override {
        events.push_back(name_ + ".Init");
        // Copied to a local so that the handler captures the number itself and not this manager.
        // Listening starts in Init, so an answer from a fake also shows that its Init has run.
        int32_t answer = answer_;
        Listen(id_, [answer](core::IMsg&) { return core::MsgRstInt::Get(answer); });
    }
    bool Tick(float deltaMs) override {
        events.push_back(name_ + ".Tick");
        lastDelta = deltaMs;
        return true;
    }
    // Negative until the first Tick, a value no frame's length can have.
    float lastDelta = -1.0f;

private:
    std::string name_;
    MsgId id_;
    int32_t answer_;
};

// A manager that is not tickable.
class QuietManager : public IManager {
public:
    void Init() override { events.push_back("Quiet.Init"); }
};

// Listens while it is constructed, as the game controller does, so it is
// offered the InitMgrCtrl that builds it.
class EagerManager : public core::MsgHandler, public IManager {
public:
    void Init() override { events.push_back("Eager.Init"); }

protected:
    // Listens before the base call registers the handler, so it is ready for InitMgrCtrl from the
    // moment it joins the bus.
    void RegisterSelf() override {
        Listen(MsgId::InitMgrCtrl, [](core::IMsg&) -> core::IMsgResult* {
            events.push_back("Eager.OfferedInitMgrCtrl");
            return core::MsgRstInt::Get(1);
        });
        MsgHandler::RegisterSelf();
    }
};

// Captures the arguments by copy, so the factory stays valid after Make returns. Callers pass
// std::string rather than a literal, which makes the captured value own its text.
template <class T, class... A>
std::function<std::unique_ptr<IManager>()> Make(A... args) {
    return [=] { return std::unique_ptr<IManager>(core::MsgHandler::Create<T>(args...)); };
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        // The reset comes first, so the clock and the TimeMgr set after it belong to this test and
        // not to the one before.
        engine::ResetRegistry::ResetAllForTests();
        engine::Time::SetClock(&clock_);
        timeMgr_ = &scene_.Create("main").AddComponent<core::TimeMgr>();
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        // The registry is destroyed while the time manager that ticks it still exists.
        registry_.reset();
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
    // Four entries give three managers, since SplashMgr has no factory. The places also leave a
    // gap at 3, which the registry accepts.
    void Build(std::vector<ManagerEntry> game) {
        std::vector<ManagerEntry> base = {
            {1, "MsgBus", [] { return std::unique_ptr<IManager>(std::make_unique<core::MsgBus>()); }},
            {2, "Tables", Make<FakeManager>(std::string("Tables"), MsgId::GetTableStatus, 1)},
            {4, "Windows", Make<FakeManager>(std::string("Windows"), MsgId::OpenMain, 7)},
            {5, "SplashMgr", nullptr},
        };
        registry_ = std::make_unique<ManagerRegistry>(base, std::move(game));
    }
    // The order matters: the clock moves, BeginFrame takes the new time as this frame's, and
    // Update then ticks the managers with it. dt is in seconds, while managers receive
    // milliseconds.
    void Frame(double dt = 0.1) {
        clock_.Advance(dt);
        engine::Time::BeginFrame();
        timeMgr_->Update();
    }
    // Controller has place 21 but is listed first, and place 10 has no factory. The game managers
    // to expect are therefore Coins (8), Quiet (9), Controller (21).
    std::vector<ManagerEntry> GameTable() {
        return {
            {21, "Controller", Make<FakeManager>(std::string("Controller"), MsgId::Voxa3dExsit, 1)},
            {8, "Coins", Make<FakeManager>(std::string("Coins"), MsgId::GetCoin, 42)},
            {9, "Quiet", [] { return std::unique_ptr<IManager>(std::make_unique<QuietManager>()); }},
            {10, "NotWrittenYet", nullptr},
        };
    }

    engine::ManualClock clock_;
    engine::Scene scene_;
    core::TimeMgr* timeMgr_ = nullptr;
    std::unique_ptr<ManagerRegistry> registry_;
};

TEST_F(Registry, BaseManagersJoinTheBusInOrderThenTheRegistry) {
    Build({});
    core::MsgBus* bus = core::MsgBus::Instance;
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(&registry_->BaseAt(0), static_cast<IManager*>(bus));
    EXPECT_EQ(registry_->BaseCount(), 3u) << "the unwritten splash manager is skipped";
    // Three handlers, though not the same three as the managers: the bus does not hold itself, and
    // the registry joins last, behind Tables and Windows.
    ASSERT_EQ(bus->HandlerCount(), 3u);
    // Compares through dynamic_cast because IManager and IMsgHandler are separate bases of the
    // fake, and their pointers to one object may differ.
    EXPECT_EQ(bus->HandlerAt(0), dynamic_cast<core::IMsgHandler*>(&registry_->BaseAt(1)));
    EXPECT_EQ(bus->HandlerAt(1), dynamic_cast<core::IMsgHandler*>(&registry_->BaseAt(2)));
    EXPECT_EQ(bus->HandlerAt(2), registry_.get());
    EXPECT_EQ(events, (std::vector<std::string>{"Tables.Init", "Windows.Init"}));
}

TEST_F(Registry, BeforeInitMgrCtrlOnlyTheBaseManagersTickAndGameIdsGoUnanswered) {
    Build(GameTable());
    events.clear();
    Frame();
    Frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Tables.Tick", "Windows.Tick", "Tables.Tick", "Windows.Tick"}));
    EXPECT_EQ(registry_->GameCount(), 0u);
    // The raw send shows that nobody answered. GetCoin turns the same silence into 0, so the
    // number alone cannot tell a missing manager from an empty purse.
    EXPECT_EQ(core::MsgBus::Send(core::MsgNil::Get(MsgId::GetCoin)), nullptr);
    EXPECT_EQ(core::MsgSender::GetCoin(), 0);
    // The bus ticks first of all: the answers of the previous frame are gone.
    core::MsgSender::SendNil(MsgId::GetTableStatus);
    // The answer stays queued until the bus ticks in the next frame, so a result pointer is good
    // for the current frame and no longer.
    EXPECT_EQ(core::MsgBus::Instance->QueuedResults(), 1u);
    Frame();
    EXPECT_EQ(core::MsgBus::Instance->QueuedResults(), 0u);
}

TEST_F(Registry, InitMgrCtrlBuildsTheGameManagersByPlaceAndTheyTickAfterTheBase) {
    Build(GameTable());
    events.clear();
    core::IMsgResult* r = core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Coins.Init", "Quiet.Init", "Controller.Init"}));
    EXPECT_EQ(registry_->GameCount(), 3u);
    EXPECT_EQ(core::MsgSender::GetCoin(), 42);
    events.clear();
    Frame(0.25);
    // Quiet is missing here because it is not an ITickable; it is built and initialised like the
    // others.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Tables.Tick", "Windows.Tick", "Coins.Tick", "Controller.Tick"}));
    // 0.25 s arrives as 250 ms. The tolerance allows for rounding on the way from double seconds
    // to float milliseconds.
    EXPECT_NEAR(registry_->Find<FakeManager>()->lastDelta, 250.0f, 1e-2f);
}

TEST_F(Registry, ARegistryDestroyedBeforeTheTimeManagerIsTickedNoMore) {
    Build(GameTable());
    core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    Frame();
    registry_.reset();
    events.clear();
    // TimeMgr still updates here. If it kept a pointer to the destroyed registry, this frame would
    // use it.
    Frame();
    EXPECT_TRUE(events.empty());
    // The next registry is the only one ticked.
    Build({});
    events.clear();
    Frame();
    // One Tick for each manager: a leftover subscription of the first registry would add more.
    EXPECT_EQ(events, (std::vector<std::string>{"Tables.Tick", "Windows.Tick"}));
}

TEST_F(Registry, ManagersBuiltDuringTheDispatchAreOfferedItAndASecondInitBuildsNothing) {
    Build({{1, "Eager", Make<EagerManager>()},
           {2, "Coins", Make<FakeManager>(std::string("Coins"), MsgId::GetCoin, 42)}});
    events.clear();
    core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    // The registry is the third handler when the message reaches it. Eager and Coins join behind
    // it during that same dispatch, which then goes on to Eager. Both Init calls are over by then,
    // so a manager offered the message finds its neighbours initialised.
    EXPECT_EQ(events, (std::vector<std::string>{"Eager.Init", "Coins.Init", "Eager.OfferedInitMgrCtrl"}));
    size_t handlers = core::MsgBus::Instance->HandlerCount();
    events.clear();
    core::IMsgResult* again = core::MsgSender::SendNil(MsgId::InitMgrCtrl);
    ASSERT_NE(again, nullptr);
    // Eager answers 1 as well, so this value alone does not prove that nothing was rebuilt; the
    // counts and the events below do.
    EXPECT_EQ(again->AsInt(), 1);
    EXPECT_EQ(registry_->GameCount(), 2u);
    EXPECT_EQ(core::MsgBus::Instance->HandlerCount(), handlers);
    EXPECT_EQ(events, (std::vector<std::string>{"Eager.OfferedInitMgrCtrl"}));
}

}  // namespace
