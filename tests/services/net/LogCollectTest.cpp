/*
 * Boots the app against a loopback server that plays both the log server and the store page,
 * writes log lines and reads back what was uploaded. A test first changes the settings, the stored
 * version or the page, then boots, logs, and settles before it looks at the requests. The uploads
 * depend on a version check: once a version newer than the app's own is stored or found on the
 * page, errors are no longer sent. The last test checks how version texts become numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/app/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "services/host/SDKUtils.h"
#include "services/net/LogCollect.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace {

using services::LogCollect;

constexpr const char* kLogPath = "/index.php/index/Logs";

// Two data blocks, of which only the second holds the 包含廣告 marker and the version, so a reader
// must pass over the first to find it.
std::string StorePageWith(const std::string& version) {
    return "<script>AF_initDataCallback({key: 'ds:4', data:[\"x\"]});\n"
           "AF_initDataCallback({key: 'ds:5', data:[[[\"" +
           version + "\"]],[\"包含廣告\"]]});</script>";
}

// The whole app with the log server and the store page on the loopback server.
class RemoteLog : public ::testing::Test {
protected:
    // The harness resets the statics when it is built, so the device info and the server settings
    // are filled in after it. Boot is left to the test, which can still change them.
    void SetUp() override {
        harness_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        engine::SystemInfo& info = engine::SystemInfo::Current();
        info.appVersion = "1.10";
        info.deviceName = "dev";
        info.deviceModel = "model";
        info.operatingSystem = "os 1";
        info.graphicsDeviceName = "gpu";
        engine::ServerSettings& settings = engine::ServerSettings::Current();
        settings.logServer = server_.Url("/");
        settings.storePage = server_.Url("/store/details");
        settings.timeoutSeconds = 2.0;
        server_.Answer(kLogPath, 200, "ok");
        // The default page has no version, so the uploads stay on unless a test serves another
        // page.
        server_.Answer("/store/details", 200, "no version here");
    }
    void TearDown() override { harness_.reset(); }

    // The package name is set between the boot and the first frame: SDKUtils exists only after the
    // boot, and the store request carries the name as its "id".
    void Boot() {
        harness_->Boot();
        services::SDKUtils::inst()->PackageName = "com.example.voxa";
        harness_->Step();
    }

    // Frames until every request is answered (20 s at most: a hang, not a measurement).
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Runs at least once even when nothing is pending, so the app gets a frame to deal with
        // what was just logged or answered.
        do {
            engine::HttpClient::WaitFinished(0.05);
            harness_->Step();
        } while (engine::HttpClient::Pending() > 0 && std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(engine::HttpClient::Pending(), 0u);
    }

    // The texts of the errors that reached the log server.
    std::vector<std::string> Uploaded() const {
        // Cuts the message out from between "\n Error:" and the stack trace line: "...\n
        // Error:A\nstack trace: " gives "A". The end is searched from the back, so a message that
        // itself contains such a line stays whole. An entry without both marks is skipped, and the
        // last condition keeps the unsigned length from wrapping below zero.
        std::vector<std::string> texts;
        for (const auto& r : server_.Requests(kLogPath)) {
            const std::string log = r.Param("log");
            const std::string head = "\n Error:";
            const size_t at = log.find(head);
            const size_t end = log.rfind("\nstack trace: ");
            if (at != std::string::npos && end != std::string::npos && end >= at + head.size()) {
                texts.push_back(log.substr(at + head.size(), end - at - head.size()));
            }
        }
        return texts;
    }

    // Declared before the harness, so it is destroyed after it.
    test::LoopbackServer server_;
    std::unique_ptr<test::Harness> harness_;
};

// The message used to go into the query as it was: "&" split it, "#" cut it off.
TEST_F(RemoteLog, AnErrorReachesTheLogServerWhole) {
    Boot();
    engine::Log::Error("bad row 3 & key=value #7 in 表格 100%");
    Settle();
    const auto requests = server_.Requests(kLogPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // Param gives the decoded value, so the text matches only if "&", "=", "#", "%" and the
    // Chinese characters were escaped in the query.
    EXPECT_EQ(requests[0].Param("log"),
              "deviceName: dev\ndeviceModel: model\noperatingSystem:os 1\ngraphicsDeviceName: gpu\n\n"
              " Error:bad row 3 & key=value #7 in 表格 100%\nstack trace: ");
    EXPECT_EQ(requests[0].Param("apkName"), "V3D-01/1.10");
    // Just log and apkName; an unescaped "&" in the message would have made a third parameter.
    EXPECT_EQ(requests[0].params.size(), 2u);
}

TEST_F(RemoteLog, OnlyConsecutiveRepeatsOfAnErrorAreSentOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
        std::vector<std::string> uploaded;
    };
    using L = engine::LogLevel;
    // A repeat is judged against the last line of any level, not the last upload: a warning
    // between two equal errors lets the second through. The driver messages are errors too, but
    // are never sent.
    const Case cases[] = {
        {"two in a row", {{L::Error, "A"}, {L::Error, "A"}}, {"A"}},
        {"A, B, A", {{L::Error, "A"}, {L::Error, "B"}, {L::Error, "A"}}, {"A", "B", "A"}},
        {"warnings and plain lines", {{L::Warning, "W"}, {L::Info, "I"}}, {}},
        {"a warning between two of the same",
         {{L::Error, "A"}, {L::Warning, "W"}, {L::Error, "A"}},
         {"A", "A"}},
        {"graphics driver noise",
         {{L::Error, "eglMakeCurrent: EGL_BAD_ALLOC"}, {L::Error, "EGL_BAD_NATIVE_WINDOW"}},
         {}},
    };
    Boot();
    // Lets the requests of the boot finish before the first case.
    Settle();
    // The server keeps its requests over all cases, so each case looks only at the uploads from
    // this index on. That works because Settle ends every upload of a case before the next begins.
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts after a line of its own.
        engine::Log::Info(std::string("case ") + c.what);
        for (const auto& [level, text] : c.lines) {
            engine::Log::Write(level, text);
        }
        Settle();
        // The uploads run side by side: they reach the server in any order.
        const std::vector<std::string> all = Uploaded();
        std::vector<std::string> got(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::vector<std::string> expected = c.uploaded;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        before = all.size();
    }
}

TEST_F(RemoteLog, UploadsStopWhenTurnedOffOrWithoutALogServer) {
    Boot();
    // Each condition is tried alone: first turned off with a server set, then turned on with none.
    // The switch is back on before Settle, so the first error also shows that nothing is held back
    // and sent later.
    LogCollect::SetIsOpenCollcetLog(false);
    engine::Log::Error("while off");
    LogCollect::SetIsOpenCollcetLog(true);
    engine::ServerSettings::Current().logServer.clear();
    engine::Log::Error("without a server");
    Settle();
    EXPECT_TRUE(server_.Requests(kLogPath).empty());
}

// 1.2 is newer than 1.10 (= 1.1): the store offers an update and this install stops reporting.
TEST_F(RemoteLog, ANewerVersionOnTheStoreStopsTheUploadsAndIsKept) {
    // The page is set before the boot because the check is made then or in the first frames.
    server_.Answer("/store/details", 200, StorePageWith("1.2"));
    Boot();
    Settle();
    const auto store = server_.Requests("/store/details");
    // The page is asked for once in a run.
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].Param("id"), "com.example.voxa");
    EXPECT_EQ(store[0].Param("hl"), "zh_HK");
    EXPECT_FLOAT_EQ(LogCollect::LastVersion, 1.2f);
    // The version is kept in the preferences as well as in the static, so the next run knows it
    // without asking.
    EXPECT_FLOAT_EQ(harness_->Store().GetFloat("_LastVersion", 0.0f), 1.2f);
    engine::Log::Error("after the check");
    Settle();
    EXPECT_TRUE(server_.Requests(kLogPath).empty());
}

TEST_F(RemoteLog, AStorePageWithoutAVersionChangesNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // The first page has a version in the right form but no marker, the second is not valid UTF-8,
    // and the third is a good page whose status alone rules it out.
    const Case cases[] = {
        {"no marked block", 200, "AF_initDataCallback([[[\"9.9\"]],)"},
        {"garbage", 200, std::string("\x01\xff((\"", 5)},
        {"a 5xx status", 503, StorePageWith("9.9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh app for each page.
        TearDown();
        SetUp();
        // Written after SetUp made a new store and before Boot reads it. As 1.0 is unlike the 9.9
        // in the pages, a version taken by mistake would show.
        harness_->Store().SetFloat("_LastVersion", 1.0f);
        server_.Answer("/store/details", c.status, c.body);
        Boot();
        Settle();
        EXPECT_FLOAT_EQ(LogCollect::LastVersion, 1.0f);
        EXPECT_FLOAT_EQ(harness_->Store().GetFloat("_LastVersion", 0.0f), 1.0f);
    }
}

// Found on an earlier run: quiet from the start, even with no network at all.
TEST_F(RemoteLog, AStoredNewerVersionSilencesTheNextRunWithoutANetwork) {
    // Without a store address no check is made, so the stored 2.0 alone has to silence the run.
    engine::ServerSettings::Current().storePage.clear();
    harness_->Store().SetFloat("_LastVersion", 2.0f);
    Boot();
    engine::Log::Error("an outdated install");
    Settle();
    EXPECT_TRUE(server_.Requests(kLogPath).empty());
    EXPECT_TRUE(server_.Requests("/store/details").empty());
}

// "1.10" is read as 1.1 and so is older than 1.2. Blanks around the number are dropped; a second
// dot, a letter or an empty text gives 0, which is newer than no real version.
TEST(RemoteLogVersion, VersionTextsAreDecimalNumbers) {
    EXPECT_FLOAT_EQ(LogCollect::ParseVersion("1.10"), 1.1f);
    EXPECT_FLOAT_EQ(LogCollect::ParseVersion(" 2.5 "), 2.5f);
    EXPECT_FLOAT_EQ(LogCollect::ParseVersion("1.2.3"), 0.0f);
    EXPECT_FLOAT_EQ(LogCollect::ParseVersion("v1"), 0.0f);
    EXPECT_FLOAT_EQ(LogCollect::ParseVersion(""), 0.0f);
}

}  // namespace
