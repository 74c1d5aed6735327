#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/ObjectPool.h"
#include "engine/app/ResetRegistry.h"

namespace test {

// A handler whose ids a test sets up directly.
class ScriptedHandler : public core::MsgHandler {
public:
    using core::MsgHandler::Listen;
};

// Every static reset, then a fresh bus for every test. The bus goes before the
// reset at the end: it hands its queued results back to the pools that the reset frees.
class BusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        bus = std::make_unique<core::MsgBus>();
    }
    void TearDown() override {
        handlers.clear();
        bus.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    ScriptedHandler& AddHandler() {
        handlers.push_back(core::MsgHandler::Create<ScriptedHandler>());
        return *handlers.back();
    }

    template <class T>
    core::TypePool& Pool() {
        return core::ObjectPool::Instance().PoolOf<T>();
    }

    std::unique_ptr<core::MsgBus> bus;
    std::vector<std::unique_ptr<ScriptedHandler>> handlers;
};

}  // namespace test
