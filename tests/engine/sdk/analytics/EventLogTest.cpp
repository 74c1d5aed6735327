/*
 * Checks the event log from both ends: the JSON lines it writes to the data folder and the batches
 * it posts to a loopback collector. Events enter through the label and param front ends and are
 * numbered in one sequence, which the tests follow through rotation, failed posts and restarts.
 * Time is a manual clock moved by Run(), so waits of seconds cost almost no real time, while HTTP
 * transfers are real and are waited for. The collector address lives in the global server
 * settings, so a test that expects posts sets it before running frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/LogCapture.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "engine/sdk/analytics/EventLog.h"
#include "engine/sdk/analytics/LabelAnalytics.h"
#include "engine/sdk/analytics/ParamAnalytics.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using engine::EventLog;
using nlohmann::json;

// Blank or malformed lines make json::parse throw, so this suits only files whose lines are all
// whole events. A file that cannot be opened gives an empty list.
std::vector<json> Lines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        out.push_back(json::parse(line));
    }
    return out;
}

// Expects a newline after each event, the last included, because the next start is taken from the
// newline found. For "1\n22\n" the pieces are [0,1) and [2,4), and start ends at 5, the body's
// size.
std::vector<json> BodyLines(const std::string& body) {
    std::vector<json> out;
    size_t start = 0;
    while (start < body.size()) {
        const size_t end = body.find('\n', start);
        out.push_back(json::parse(body.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

// The analytics layers on an app with a manual clock and its scheduler; the
// data folder is a fresh one.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::DataFolder::SetPath(data_.Path().string());
        // Keeps the stalling-collector test short: Run() waits in real time until the transfer
        // gives up.
        engine::ServerSettings::Current().timeoutSeconds = 0.5;
        StartApp();
        server_.Answer("/events", 204, "");
    }
    void TearDown() override {
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    void StartApp() {
        app_ = std::make_unique<engine::App>(&clock_);
        app_->Root().AddComponent<engine::Scheduler>();
    }

    // A new run of the app: memory gone, the data folder kept.
    void Restart() {
        app_.reset();
        // The server settings are left alone here, so a collector set before a restart still
        // applies after it.
        engine::HttpClient::ResetForTests();
        EventLog::ResetForTests();
        StartApp();
    }

    // Frames of real time; each waits for the transfers in flight first (20 s at
    // most: a hang, not a measurement).
    void Run(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Sums of 0.05 are not exact in binary; the small margin keeps a rounding error from
        // adding a frame. Run(1.0) is 20 frames and Run(0.1) is 2.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            // The manual clock stands still in this loop, so a slow transfer uses up none of the
            // simulated seconds that the tests count. The deadline is shared by all frames of one
            // Run() call.
            while (engine::HttpClient::Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
                engine::HttpClient::WaitFinished(0.05);
                app_->Step();
            }
            clock_.Advance(0.05);
            app_->Step();
        }
    }

    // Collects numbers in the order of arrival and keeps repeats, so comparing with Range() proves
    // order, completeness and single delivery at once.
    std::vector<int64_t> PostedSeqs() const {
        std::vector<int64_t> seqs;
        for (const auto& r : server_.Requests("/events")) {
            for (const json& e : BodyLines(r.body)) {
                seqs.push_back(e["seq"].get<int64_t>());
            }
        }
        return seqs;
    }

    // Both ends are included: Range(1, 3) is 1, 2, 3.
    static std::vector<int64_t> Range(int64_t from, int64_t to) {
        std::vector<int64_t> out;
        for (int64_t i = from; i <= to; ++i) {
            out.push_back(i);
        }
        return out;
    }

    test::TempDir data_;
    test::LoopbackServer server_;
    engine::ManualClock clock_{0.0};
    // Declared after clock_, whose address it is given, so the clock outlives it.
    std::unique_ptr<engine::App> app_;
};

TEST_F(Analytics, EveryEventIsALineOfTheFile) {
    engine::LabelAnalytics::Event("InCome", "每天奖励：50");
    engine::LabelAnalytics::Event("StartGame", {{"Model", "desk"}});
    engine::LabelAnalytics::StartLevel("3");
    engine::LabelAnalytics::Use("hint", 2, 1.5);
    engine::ParamAnalytics::LogEvent("ad_impression",
                                     {{"lv_status", int64_t{1}}, {"value", 0.25}, {"unit", "x"}});
    const std::vector<json> lines = Lines(EventLog::FilePath());
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // One sequence covers both front ends, and numbering starts at 1 in an empty folder.
        EXPECT_EQ(lines[i]["seq"], static_cast<int64_t>(i + 1));
        EXPECT_TRUE(lines[i]["time"].is_number());
    }
    EXPECT_EQ(lines[0]["sdk"], "label");
    EXPECT_EQ(lines[0]["id"], "InCome");
    EXPECT_EQ(lines[0]["label"], "每天奖励：50");
    EXPECT_EQ(lines[1]["attributes"]["Model"], "desk");
    EXPECT_EQ(lines[2]["kind"], "level_start");
    EXPECT_EQ(lines[2]["level"], "3");
    EXPECT_EQ(lines[3]["amount"], 2);
    EXPECT_EQ(lines[3]["price"], 1.5);
    EXPECT_EQ(lines[4]["sdk"], "param");
    EXPECT_EQ(lines[4]["name"], "ad_impression");
    // The integer must not turn into a floating-point number on its way to the file.
    EXPECT_TRUE(lines[4]["params"]["lv_status"].is_number_integer());
    EXPECT_EQ(lines[4]["params"]["value"], 0.25);
    EXPECT_EQ(lines[4]["params"]["unit"], "x");
    // Nothing is sent without a collector.
    Run(5.0);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(Analytics, TheFileRotatesAtOneMegabyteAndKeepsTheEventsInOrder) {
    // 150 labels of 10,000 characters make about 1.5 million bytes: enough to force a rotation,
    // yet little enough for the two files together to hold all the events.
    const std::string label(10000, 'x');
    for (int i = 0; i < 150; ++i) {
        engine::LabelAnalytics::Event("Big", label);
    }
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(EventLog::RotatedPath()));
    EXPECT_LE(fs::file_size(EventLog::FilePath()), EventLog::kRotateBytes);
    EXPECT_LE(fs::file_size(EventLog::RotatedPath()), EventLog::kRotateBytes);
    std::vector<int64_t> seqs;
    // The rotated file holds the older events, so it is read first.
    for (const std::string& path : {EventLog::RotatedPath(), EventLog::FilePath()}) {
        for (const json& e : Lines(path)) {
            seqs.push_back(e["seq"].get<int64_t>());
        }
    }
    EXPECT_EQ(seqs, Range(1, 150));
    // A new run numbers on from the files.
    Restart();
    engine::LabelAnalytics::Event("After", "x");
    EXPECT_EQ(Lines(EventLog::FilePath()).back()["seq"], 151);
}

TEST_F(Analytics, EventsGoToTheCollectorInBatchesInOrder) {
    engine::ServerSettings::Current().collector = server_.Url("/events");
    for (int i = 0; i < 3; ++i) {
        engine::LabelAnalytics::Event("E", std::to_string(i));
    }
    // Three events are fewer than a batch, so they wait: nothing is posted after 1 s, and one
    // request carries all three by 3 s.
    Run(1.0);
    EXPECT_TRUE(server_.Requests("/events").empty()) << "a lone event waits for others";
    Run(2.0);
    ASSERT_EQ(server_.Requests("/events").size(), 1u);
    EXPECT_EQ(PostedSeqs(), Range(1, 3));
    EXPECT_EQ(EventLog::Instance().SentSeq(), 3);
    EXPECT_EQ(EventLog::Instance().Unsent(), 0u);
    // A full batch goes at once.
    for (size_t i = 0; i < EventLog::kBatchEvents; ++i) {
        engine::LabelAnalytics::Event("E", "more");
    }
    // Two frames are enough here, which shows that a full batch skips the wait seen above.
    Run(0.1);
    EXPECT_EQ(server_.Requests("/events").size(), 2u);
    EXPECT_EQ(PostedSeqs(), Range(1, 3 + static_cast<int64_t>(EventLog::kBatchEvents)));
}

TEST_F(Analytics, AFailedBatchIsSentAgainAfterAGrowingWait) {
    engine::ServerSettings::Current().collector = server_.Url("/events");
    // The first two posts get a 503 and the third gets the normal answer. The waits after the
    // failures are 1 s and then 2 s, so the posts are seen by 2.1 s, 3.2 s and 5.3 s of simulated
    // time.
    server_.FailNext("/events", 2, 503);
    engine::LabelAnalytics::Event("E", "1");
    Run(2.1);
    ASSERT_EQ(server_.Requests("/events").size(), 1u);
    EXPECT_DOUBLE_EQ(EventLog::Instance().Backoff(), 1.0);
    Run(1.1);
    ASSERT_EQ(server_.Requests("/events").size(), 2u);
    EXPECT_DOUBLE_EQ(EventLog::Instance().Backoff(), 2.0);
    Run(1.0);
    EXPECT_EQ(server_.Requests("/events").size(), 2u) << "still waiting";
    Run(1.1);
    ASSERT_EQ(server_.Requests("/events").size(), 3u);
    // A success clears the wait, so a later failure would not inherit the 2 s.
    EXPECT_EQ(EventLog::Instance().Backoff(), 0.0);
    EXPECT_EQ(EventLog::Instance().Unsent(), 0u);
    for (const auto& r : server_.Requests("/events")) {
        // A retry repeats the same bytes, so the collector sees the same event numbers again.
        EXPECT_EQ(r.body, server_.Requests("/events")[0].body);
    }
}

TEST_F(Analytics, AStallingCollectorCountsAsAFailure) {
    engine::ServerSettings::Current().collector = server_.Url("/stall");
    engine::LabelAnalytics::Event("E", "1");
    Run(2.1);
    EXPECT_EQ(server_.Requests("/stall").size(), 1u);
    EXPECT_DOUBLE_EQ(EventLog::Instance().Backoff(), 1.0);
    // The event still counts as unsent after the timeout, so it stays due for another try.
    EXPECT_EQ(EventLog::Instance().Unsent(), 1u);
}

// No network for a whole run: the events wait in the file and the next run
// sends every one of them, once.
TEST_F(Analytics, ARunWithoutNetworkLosesNoEvent) {
    std::string unreachable;
    {
        // Lives only long enough to give out an address; once it is destroyed, nothing listens
        // there and connections fail.
        test::LoopbackServer gone;
        unreachable = gone.Url("/events");
    }
    engine::ServerSettings::Current().collector = unreachable;
    for (int i = 0; i < 120; ++i) {
        engine::LabelAnalytics::Event("E", std::to_string(i));
    }
    Run(10.0);
    EXPECT_EQ(EventLog::Instance().Unsent(), 120u);
    // The first failure sets 1.0, so a larger value proves that at least one retry failed too.
    EXPECT_GT(EventLog::Instance().Backoff(), 1.0);

    Restart();
    engine::ServerSettings::Current().collector = server_.Url("/events");
    // Sends without the usual wait for more events, so half a second of frames is enough for the
    // whole backlog.
    EventLog::Instance().Flush();
    Run(0.5);
    EXPECT_EQ(PostedSeqs(), Range(1, 120));
    // 120 events in three requests: the backlog is split into batches, not posted as one body.
    EXPECT_EQ(server_.Requests("/events").size(), 3u);
    EXPECT_EQ(EventLog::Instance().Unsent(), 0u);

    // Taken once: a third run has nothing to send.
    Restart();
    EventLog::Instance().Flush();
    // Longer than the wait for a partial batch, so a leftover event would have been posted by now.
    Run(3.0);
    EXPECT_EQ(server_.Requests("/events").size(), 3u);
}

TEST_F(Analytics, ABrokenLineOrCursorIsSkippedWithALogLine) {
    {
        // Both files must exist before the first Instance() call of this test, since the log picks
        // up its state from them. The temporary streams close at the end of their statements,
        // which flushes the text to disk.
        std::ofstream(EventLog::FilePath()) << "{\"seq\":1,\"kind\":\"event\"}\nnot json\n{\"seq\":2}\n";
        std::ofstream(EventLog::CursorPath()) << "garbage";
    }
    engine::ServerSettings::Current().collector = server_.Url("/events");
    test::LogCapture log;
    EventLog::Instance().Flush();
    Run(0.5);
    // With an unreadable cursor, sending starts from the first event, and the broken line between
    // the two does not stop the second.
    EXPECT_EQ(PostedSeqs(), Range(1, 2));
    auto logged = [&log](const std::string& part) {
        for (const std::string& line : log.others) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(logged("holds no event number"));
    EXPECT_TRUE(logged("1 broken lines in"));
    engine::LabelAnalytics::Event("E", "after");
    // Lines() would throw on the broken line, so the file is read as text and only its last line
    // is parsed.
    std::ifstream in(EventLog::FilePath());
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        last = line;
    }
    // The broken line uses up no number: after 1 and 2 comes 3.
    EXPECT_EQ(json::parse(last)["seq"], 3);
}

}  // namespace
