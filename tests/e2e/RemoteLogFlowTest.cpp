#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/bus/MsgSender.h"
#include "engine/assets/Assets.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace {

// Frames until every request is answered (20 s at most: a hang, not a measurement).
void Settle(test::Harness& h) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        engine::HttpClient::WaitFinished(0.05);
        h.Step();
    } while (engine::HttpClient::Pending() > 0 && std::chrono::steady_clock::now() < deadline);
}

// A broken table in a whole run: its error reaches the log server, once; the
// game's analytics events reach the collector.
TEST(E2eRemoteLog, ABrokenTableIsReportedOnceAndEventsReachTheCollector) {
    test::LoopbackServer server;
    server.Answer("/index.php/index/Logs", 200, "ok");
    server.Answer("/events", 204, "");
    test::Harness h({.boot = false});
    engine::ServerSettings::Current().logServer = server.Url();
    engine::ServerSettings::Current().collector = server.Url("/events");
    engine::Assets::SetMemoryFile("cfg/CubeItem", "编号\t图标名\nid\ticon_name\n1\tapple\nbanana\tpear\n");
    h.Boot();
    h.RunFor(1.0);
    core::MsgSender::UmengLog("InCome", "每天奖励：50");
    h.RunFor(3.0);
    Settle(h);

    const auto logs = server.Requests("/index.php/index/Logs");
    int tableErrors = 0;
    for (const auto& r : logs) {
        tableErrors += r.Param("log").find("Get=banana") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(tableErrors, 1);
    bool income = false;
    for (const auto& r : server.Requests("/events")) {
        income = income || r.body.find("\"InCome\"") != std::string::npos;
    }
    EXPECT_TRUE(income);
}

}  // namespace
