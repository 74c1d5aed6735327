#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The last "saved N" the writer reported, 0 for none.
int LastSaved(const std::string& output) {
    const size_t at = output.rfind("saved ");
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + 6);
}

// SIGKILL at random moments of the saves, many inside a write: after each kill the store opens,
// nothing is set aside, and no save that was reported complete is lost (the round in flight may
// or may not have landed, but whole: every key of its batch holds the same round). Rounds: 20, or
// $VOXA_KILLTEST_ROUNDS (scripts/killtest N); the moments come from $VOXA_KILLTEST_SEED when set.
TEST(KillTest, ASaveKilledAtAnyMomentLosesNoCompletedWrite) {
    const char* roundsEnv = std::getenv("VOXA_KILLTEST_ROUNDS");
    const int rounds = roundsEnv != nullptr ? std::max(1, std::atoi(roundsEnv)) : 20;
    const char* seedEnv = std::getenv("VOXA_KILLTEST_SEED");
    const unsigned seed = seedEnv != nullptr ? static_cast<unsigned>(std::strtoul(seedEnv, nullptr, 10))
                                             : std::random_device{}();
    SCOPED_TRACE("VOXA_KILLTEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    test::TempDir dir;
    const std::string folder = dir.File("data");
    int reported = 0;
    int saves = 0;
    engine::Log::SetStderr(false);
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        {
            test::ChildProcess writer({VOXA_PREFS_WRITER, folder}, {}, dir.File("stderr"));
            ASSERT_TRUE(writer.Started());
            ASSERT_TRUE(writer.WaitForOutput("start ", 30));
            // A few saves, then a moment within the next ones.
            const int after = std::uniform_int_distribution<int>(1, 6)(random);
            ASSERT_TRUE(writer.WaitForOutput("saved " + std::to_string(reported + after), 30))
                << writer.Output();
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
            writer.Signal(SIGKILL);
            ASSERT_TRUE(writer.Wait(30));
            ASSERT_EQ(writer.KilledBy(), SIGKILL);
            const int last = LastSaved(writer.Output());
            ASSERT_GE(last, reported);
            saves += last - reported;
            reported = last;
        }
        auto store = engine::SqlitePrefStore::Open(folder + "/prefs.db");
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->SetAsidePath().empty());
        const int round = store->GetInt("round", -1);
        EXPECT_TRUE(round == reported || round == reported + 1) << round << " after " << reported;
        for (int k = 0; k < 50; ++k) {
            EXPECT_EQ(store->GetInt("batch" + std::to_string(k), -1), round) << "batch" << k;
        }
        EXPECT_EQ(store->GetString("text", ""),
                  std::string(static_cast<size_t>(round % 4000), 'x') + std::to_string(round));
        reported = round;
    }
    engine::Log::SetStderr(true);
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
    EXPECT_GT(saves, rounds);
}

}  // namespace
