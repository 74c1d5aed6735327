#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/data/LogCapture.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/BusFixture.h"

using core::MsgId;

namespace {

class AnalyticsPayload : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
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
        EXPECT_EQ(core::MsgSender::SendNil(c.id), nullptr);
        EXPECT_EQ(analytics_->EventCount(), 0);
        EXPECT_TRUE(Logged(log, "id " + std::to_string(static_cast<uint16_t>(c.id)) + " 应为 " + c.expected));
        EXPECT_FALSE(Logged(log, "analytics: "));
    }
    core::MsgSender::UmengLog("Open", "Main");
    EXPECT_EQ(analytics_->EventCount(), 1);
}

}  // namespace
