/*
 * Exercises the process-wide Log: the hooks that are handed each line and the log file. The
 * fixture resets the engine state on both sides of a test and keeps lines off stderr while it
 * runs, turning that output back on at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::LogLevel;

class EngineLog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        Log::SetStderr(false);
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        Log::SetStderr(true);
    }
};

TEST_F(EngineLog, HooksHearEveryLineAndALineLoggedFromAHookDoesNotLoop) {
    std::vector<std::string> heard;
    int self = 0;
    self = Log::AddHook([&](LogLevel level, std::string_view text) {
        heard.push_back(std::string(Log::LevelName(level)) + ":" + std::string(text));
        // Must not be handed back to this hook: it would call itself without end, and heard would
        // also hold a warning entry.
        Log::Warning("from inside the hook");
    });
    Log::Info("a");
    Log::Error("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"info:a", "error:b"}));
    Log::RemoveHook(self);
    Log::Info("c");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EngineLog, AHookMayRemoveItselfWhileLinesAreHanded) {
    int calls = 0;
    int id = 0;
    id = Log::AddHook([&](LogLevel, std::string_view) {
        ++calls;
        // Changes the list of hooks while "x" is being handed out. The second hook must still get
        // that line, which is why other ends at 2.
        Log::RemoveHook(id);
    });
    int other = 0;
    Log::AddHook([&](LogLevel, std::string_view) { ++other; });
    Log::Info("x");
    Log::Info("y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 2);
}

TEST_F(EngineLog, TheFileGetsDatedLinesWithTheirLevel) {
    test::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir.File("voxa3d.log")));
    Log::Error("表格错误 5");
    Log::OpenFile("");
    std::ifstream in(dir.File("voxa3d.log"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // "2024-03-01 12:00:00 [error] 表格错误 5"
    ASSERT_GT(line.size(), 20u);
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[10], ' ');
    // The date takes 10 characters, the space 1 and the time 8, so the level starts at index 19.
    EXPECT_EQ(line.substr(19), " [error] 表格错误 5");
    EXPECT_FALSE(Log::OpenFile(dir.File("no/such/folder/x.log")));
}

}  // namespace
