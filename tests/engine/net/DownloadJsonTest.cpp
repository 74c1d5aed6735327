/*
 * Runs DownloadJson against a loopback HTTP server and checks what its callbacks receive on
 * success, on several kinds of failure and when the owner or the component goes away. A static
 * call starts the request, HttpClient carries it out, and the callback runs during App::Step, so
 * the tests step frames until nothing is pending. The fixture supplies an App on a manual clock,
 * one object that carries the component, and a temporary data folder where saved files can be
 * looked at.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/net/DownloadJson.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "engine/time/Clock.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using engine::DownloadJson;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        // File names given to GetText are taken relative to this folder, so each test saves into
        // its own temporary directory.
        engine::DataFolder::SetPath(data_.Path().string());
        // The /stall cases last as long as the time-out, so half a second keeps them short.
        engine::ServerSettings::Current().timeoutSeconds = 0.5;
        app_ = std::make_unique<engine::App>(&clock_);
        holder_ = &app_->GetScene().Create("downloads");
        holder_->AddComponent<DownloadJson>();
        server_.Answer("/ok", 200, "{\"games\":[]}", "application/json");
        server_.Answer("/missing", 404, "not here");
        server_.Answer("/broken", 500, "server error page");
        server_.Answer("/pic", 200, test::TestPng(3, 2), "image/png");
        // Status and content type both promise a picture, so only decoding the bytes can reveal
        // that it is none.
        server_.Answer("/notpic", 200, "this is not a picture", "image/png");
    }
    void TearDown() override {
        // The app goes first, so its scene and component are destroyed before the engine state
        // under them is reset.
        app_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    // Frames until every request is answered (20 s at most: a hang, not a measurement).
    void StepUntilAnswered() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::HttpClient::Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            // Waits up to 50 ms of real time for a transfer, then moves the manual clock on by one
            // frame of a 60 Hz display. The step is what runs the callbacks.
            engine::HttpClient::WaitFinished(0.05);
            clock_.Advance(1.0 / 60.0);
            app_->Step();
        }
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_EQ(engine::HttpClient::Pending(), 0u);
    }

    // Gathers each answer instead of keeping the last, so a callback that runs twice or not at all
    // shows up as a vector of the wrong length. A non-empty name asks for the body to be saved
    // under it.
    std::vector<std::string> GetTexts(const std::string& url, const std::string& name = {}) {
        std::vector<std::string> answers;
        DownloadJson::GetText(
            url, [&answers](const std::string& text) { answers.push_back(text); }, name);
        StepUntilAnswered();
        return answers;
    }

    test::TempDir data_;
    test::LoopbackServer server_;
    engine::ManualClock clock_{0.0};
    std::unique_ptr<engine::App> app_;
    engine::GameObject* holder_ = nullptr;
};

TEST_F(Download, ATextComesOnceAndIsEmptyOnAnyFailure) {
    test::GarbageServer garbage;
    struct Case {
        const char* what;
        std::string url;
        std::string text;
    };
    const Case cases[] = {
        {"an answer", server_.Url("/ok"), "{\"games\":[]}"},
        {"a 4xx status", server_.Url("/missing"), ""},
        {"a 5xx status", server_.Url("/broken"), ""},
        {"a stall past the time-out", server_.Url("/stall"), ""},
        {"a connection closed mid-body", server_.Url("/cut"), ""},
        {"bytes that are no HTTP", garbage.Url(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing with a vector of one element checks the count as well as the text: a failure
        // has to give one empty string, not silence.
        EXPECT_EQ(GetTexts(c.url), std::vector<std::string>{c.text});
    }
}

TEST_F(Download, AnAddressIsNormalisedBeforeItIsFetched) {
    server_.Answer("/a b", 200, "spaced");
    EXPECT_EQ(GetTexts(server_.Url("/a b")), std::vector<std::string>{"spaced"});
}

// An HTTP error body used to be saved over the file and reported as "11".
TEST_F(Download, SavingToAFileAnswersElevenOnlyWhenTheFileIsReplaced) {
    const std::filesystem::path file = data_.Path() / "more_game.json";
    struct Case {
        const char* what;
        std::string path;
        std::string answer;
        std::string content;
    };
    const Case cases[] = {
        {"a 4xx status", "/missing", "", "good"},
        {"a 5xx status", "/broken", "", "good"},
        {"a connection closed mid-body", "/cut", "", "good"},
        {"an answer", "/ok", "11", "{\"games\":[]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each row, so a failing row shows that the old content survived. The
        // temporary stream closes at the end of the statement, before the download starts.
        std::ofstream(file, std::ios::binary) << "good";
        EXPECT_EQ(GetTexts(server_.Url(c.path), "more_game.json"), std::vector<std::string>{c.answer});
        EXPECT_EQ(ReadFile(file), c.content);
    }
}

TEST_F(Download, AFileNameCannotLeaveTheDataFolder) {
    // The last name goes down one folder and up two, so it comes to ../outside.json although it
    // begins inside the data folder.
    for (const char* name : {"../outside.json", "/tmp/voxa3d-outside.json", "a/../../outside.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetTexts(server_.Url("/ok"), name), std::vector<std::string>{""});
    }
    // The names are refused before anything is sent: the server saw no request, yet each call got
    // its one empty answer.
    EXPECT_TRUE(server_.Requests("/ok").empty());
    EXPECT_FALSE(std::filesystem::exists(data_.Path().parent_path() / "outside.json"));
}

TEST_F(Download, APictureIsDecodedOrAnswersNone) {
    struct Case {
        const char* what;
        std::string path;
        bool picture;
    };
    const Case cases[] = {
        {"a picture", "/pic", true},
        {"a body that is no picture", "/notpic", false},
        {"a 4xx status", "/missing", false},
        {"a stall past the time-out", "/stall", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<const engine::Texture>> answers;
        DownloadJson::GetImage(server_.Url(c.path), [&answers](std::shared_ptr<const engine::Texture> t) {
            answers.push_back(t);
        });
        StepUntilAnswered();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0] != nullptr, c.picture);
        if (c.picture) {
            EXPECT_EQ(answers[0]->width, 3);
            EXPECT_EQ(answers[0]->height, 2);
            // Pixel (2, 1): red 80, green 40.
            EXPECT_EQ(answers[0]->pixels[(1 * 3 + 2) * 4 + 0], 80);
            // Pixels are four bytes each in rows of three, so pixel (2, 1) starts at byte (1 * 3 +
            // 2) * 4 = 20 and its green is byte 21.
            EXPECT_EQ(answers[0]->pixels[(1 * 3 + 2) * 4 + 1], 40);
        }
    }
}

TEST_F(Download, NoCallbackAfterItsOwnerOrTheComponentIsGone) {
    int ownerCalls = 0;
    int componentCalls = 0;
    {
        // This block holds the test's only reference to the owner. If the request kept the owner
        // alive as well, the callback would still run after the block.
        auto owner = std::make_shared<int>(0);
        DownloadJson::GetText(
            server_.Url("/ok"), [&ownerCalls](const std::string&) { ++ownerCalls; }, {}, owner);
    }
    StepUntilAnswered();
    EXPECT_EQ(ownerCalls, 0);

    DownloadJson::GetText(server_.Url("/ok"), [&componentCalls](const std::string&) { ++componentCalls; });
    // The component goes while its request is under way. The request must still come off the
    // pending count, or the stepping below would run to its deadline.
    app_->GetScene().Destroy(*holder_);
    StepUntilAnswered();
    EXPECT_EQ(componentCalls, 0);
    EXPECT_EQ(DownloadJson::Instance(), nullptr);
}

TEST_F(Download, AnswersArriveInTheOrderTheTransfersFinish) {
    std::vector<std::string> order;
    // Sent first but finished last: it ends at the 0.5 s time-out, long after /ok is answered.
    // Delivery in the order of sending would give the reverse list.
    DownloadJson::GetText(server_.Url("/stall"),
                          [&order](const std::string& t) { order.push_back("stall:" + t); });
    DownloadJson::GetText(server_.Url("/ok"), [&order](const std::string&) { order.push_back("ok"); });
    StepUntilAnswered();
    EXPECT_EQ(order, (std::vector<std::string>{"ok", "stall:"}));
}

}  // namespace
