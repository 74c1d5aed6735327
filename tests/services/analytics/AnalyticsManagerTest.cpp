/*
 * Checks that analytics messages and direct reports end up as the right events. A message goes
 * over the bus to the AnalyticsManager, which counts it, and on through the analytics layers to a
 * log of JSON lines that Written reads back. One fixture has just the bus and the manager; the
 * other adds a temporary data folder, so its tests read their own log. The last two tests skip the
 * bus and call AnalyseUtils directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString3.h"
#include "core/data/LogCapture.h"
#include "engine/app/DataFolder.h"
#include "engine/sdk/analytics/EventLog.h"
#include "engine/sdk/analytics/LabelAnalytics.h"
#include "services/analytics/AnalyseUtils.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/BusFixture.h"
#include "support/TempDir.h"

using core::MsgId;

namespace {

class AnalyticsPayload : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        // The manager works on the bus, so it is made after the base SetUp and, in TearDown,
        // dropped before the base's own TearDown.
        analytics_ = core::MsgHandler::Create<services::AnalyticsManager>();
        analytics_->Init();
    }
    void TearDown() override {
        analytics_.reset();
        BusFixture::TearDown();
    }

    bool Logged(const test::LogCapture& log, const std::string& part) const {
        for (const std::string& line : log.others) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<services::AnalyticsManager> analytics_;
};

TEST_F(AnalyticsPayload, AnEventOfTheWrongShapeIsLoggedAndNotCounted) {
    struct Case {
        const char* what;
        MsgId id;
        std::string expected;
    };
    const Case cases[] = {
        {"an event without its name", MsgId::UmengLog, "core::MsgString2"},
        {"a level event without its number", MsgId::UmengLvEnter, "core::MsgInt"},
        {"a named event without its three texts", MsgId::FirebaseLog, "core::MsgString3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        // SendNil sends the id without a payload. The manager must refuse it by logging the type
        // it expected, and must neither count nor record the event.
        EXPECT_EQ(core::MsgSender::SendNil(c.id), nullptr);
        EXPECT_EQ(analytics_->EventCount(), 0);
        EXPECT_TRUE(Logged(log, "id " + std::to_string(static_cast<uint16_t>(c.id)) + " 应为 " + c.expected));
        EXPECT_FALSE(Logged(log, "analytics: "));
    }
    // A well-formed event still gets through afterwards and brings the count to 1, not 4.
    core::MsgSender::UmengLog("Open", "Main");
    EXPECT_EQ(analytics_->EventCount(), 1);
}

// The events as the analytics layers wrote them, without their number and time.
std::vector<nlohmann::json> Written() {
    // Without seq and time, events can be compared whole. A log that doesn't exist yet gives an
    // empty list, as getline fails at once, while a line that isn't JSON throws and fails the
    // test. The whole log is read on each call.
    std::vector<nlohmann::json> out;
    std::ifstream in(engine::EventLog::FilePath());
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json e = nlohmann::json::parse(line);
        e.erase("seq");
        e.erase("time");
        out.push_back(std::move(e));
    }
    return out;
}

class AnalyticsEvents : public AnalyticsPayload {
protected:
    void SetUp() override {
        AnalyticsPayload::SetUp();
        // The folder must be set before the first event, as the log is looked for there.
        engine::DataFolder::SetPath(data_.Path().string());
    }
    test::TempDir data_;
};

TEST_F(AnalyticsEvents, EachMessageReachesItsSdk) {
    using nlohmann::json;
    struct Case {
        const char* what;
        std::function<void()> send;
        json event;
    };
    auto send3 = [](MsgId id) {
        // The id is captured by value because the inner lambda runs after send3 has returned.
        return [id] { core::MsgBus::Send(core::MsgString3::Get(id, "lv_event", "level", "7")); };
    };
    // Level numbers sent as integers come out as texts, 12 as "12". The three named messages carry
    // the same texts and differ only in lv_status: absent for the plain event, 0 for a start, 1
    // for a finish. It is a number, and json treats 1 and "1" as different.
    const Case cases[] = {
        {"a labelled event",
         [] { core::MsgSender::UmengLog("InCome", "签到:20"); },
         {{"sdk", "label"}, {"kind", "event"}, {"id", "InCome"}, {"label", "签到:20"}}},
        {"a level start",
         [] { core::MsgSender::SendInt(MsgId::UmengLvEnter, 12); },
         {{"sdk", "label"}, {"kind", "level_start"}, {"level", "12"}}},
        {"a level finish",
         [] { core::MsgSender::SendInt(MsgId::UmengLvSuccess, 12); },
         {{"sdk", "label"}, {"kind", "level_finish"}, {"level", "12"}}},
        {"a level failure",
         [] { core::MsgSender::SendInt(MsgId::UmengLvFail, 12); },
         {{"sdk", "label"}, {"kind", "level_fail"}, {"level", "12"}}},
        {"a named event",
         send3(MsgId::FirebaseLog),
         {{"sdk", "param"}, {"kind", "event"}, {"name", "lv_event"}, {"params", {{"level", "7"}}}}},
        {"a named level start",
         send3(MsgId::FireLvEnter),
         {{"sdk", "param"},
          {"kind", "event"},
          {"name", "lv_event"},
          {"params", {{"level", "7"}, {"lv_status", 0}}}}},
        {"a named level finish",
         send3(MsgId::FireLvSuccess),
         {{"sdk", "param"},
          {"kind", "event"},
          {"name", "lv_event"},
          {"params", {{"level", "7"}, {"lv_status", 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log grows from case to case, so each case is judged by the single line it adds. The
        // ASSERT below also keeps back() off an empty list.
        const size_t before = Written().size();
        c.send();
        const std::vector<json> events = Written();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), c.event);
    }
    EXPECT_EQ(analytics_->EventCount(), 7);
}

TEST_F(AnalyticsEvents, TheStartUpTextStartsTheFirstSdkOnlyWithThreeFields) {
    struct Case {
        std::string sign;
        bool started;
    };
    // Fields are parted by '|': two aren't enough, three are, and a fourth is ignored. The second
    // becomes the app key and the third the channel.
    const Case cases[] = {
        {"", false},
        {"1|0123456789abcdef01234567", false},
        {"1|0123456789abcdef01234567|IOS", true},
        {"1|0123456789abcdef01234567|desk|extra", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        // Without this, Started would still hold from the case before.
        engine::LabelAnalytics::ResetForTests();
        EXPECT_EQ(services::AnalyseUtils::StartFrom(c.sign), c.started);
        EXPECT_EQ(engine::LabelAnalytics::Started(), c.started);
        if (c.started) {
            EXPECT_EQ(engine::LabelAnalytics::AppKey(), "0123456789abcdef01234567");
        }
    }
    EXPECT_EQ(engine::LabelAnalytics::Channel(), "desk");
}

TEST_F(AnalyticsEvents, TheReportsCarryTheirAttributesAsTexts) {
    services::AnalyseUtils::StartGame("");
    EXPECT_TRUE(Written().empty()) << "no model, no event";
    services::AnalyseUtils::StartGame("desk");
    services::AnalyseUtils::LevelStart(4);
    services::AnalyseUtils::UseItem("hint", 1, 0.5);
    services::AnalyseUtils::TimedScore("Timed", 30, 900);
    services::AnalyseUtils::ScoreReport("Score", 10, 20, 30, "desk");
    const std::vector<nlohmann::json> events = Written();
    // The call with no model wrote nothing, so the five after it make five lines, in call order.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["attributes"], (nlohmann::json{{"Model", "desk"}}));
    EXPECT_EQ(events[1]["level"], "4");
    EXPECT_EQ(events[2]["item"], "hint");
    EXPECT_EQ(events[2]["amount"], 1);
    EXPECT_EQ(events[2]["price"], 0.5);
    // Attribute values come out as texts, 30 as "30", while the amount and price of the item above
    // stay numbers.
    EXPECT_EQ(events[3]["attributes"], (nlohmann::json{{"Time", "30"}, {"Score", "900"}}));
    EXPECT_EQ(events[4]["attributes"],
              (nlohmann::json{{"Score", "10"}, {"BestScore", "20"}, {"coin", "30"}, {"model", "desk"}}));
}

}  // namespace
