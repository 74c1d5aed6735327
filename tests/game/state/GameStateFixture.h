#pragma once

#include <gtest/gtest.h>

#include "core/bus/MsgId.h"
#include "core/bus/MsgTaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/state/GameState.h"
#include "support/BusFixture.h"

namespace test {

// Every static reset (by BusFixture), then a clean game state over an in-memory store, a manual
// wall clock and a fresh bus that counts the life refreshes and task reports the game state sends.
class GameStateFixture : public BusFixture {
protected:
    // 2023-11-14 22:13:20 as a local plain date-time: day 318 of the year.
    static constexpr double kStart = 1700000000.0;

    void SetUp() override {
        BusFixture::SetUp();
        // Expected error lines are checked through hooks; keep the test output readable.
        engine::Log::SetStderr(false);
        core::PlayerPrefsMgr::SetStore(&store_);
        engine::Time::SetClock(&clock_);
        auto& h = AddHandler();
        h.Listen(core::MsgId::RefashLifeNum, [this](core::IMsg&) -> core::IMsgResult* {
            ++lifeRefreshes_;
            return nullptr;
        });
        h.Listen(core::MsgId::CompleteTask, [this](core::IMsg& m) -> core::IMsgResult* {
            tasks_.push_back(static_cast<core::MsgTaskType&>(m).taskType);
            return nullptr;
        });
    }

    void TearDown() override {
        BusFixture::TearDown();
        engine::Log::SetStderr(true);
    }

    double Now() const { return clock_.LocalWallSeconds(); }
    // The saved value: what the cache holds for the key (written through to the store by its flush).
    int32_t Saved(const char* key, int32_t absent = -12345) {
        return core::PlayerPrefsMgr::GetInt(key, absent);
    }

    engine::MemoryPrefStore store_;
    engine::ManualClock clock_{kStart};
    int lifeRefreshes_ = 0;
    std::vector<int32_t> tasks_;
};

}  // namespace test
