/*
 * Tests HttpClient directly against loopback servers: which answers count as a success, when a
 * download may replace a file, and when callbacks run. Send starts a transfer, WaitFinished waits
 * for transfers to end without running any callback, and DeliverFinished runs the callbacks on the
 * calling thread. App::Step delivers too, which one test checks. The client's state is static, so
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Clock.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class Http : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetRegistry::ResetAllForTests(); }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    // Sends request and hands answers over until its own arrives (or 20 s pass: a
    // hang, not a measurement).
    std::optional<HttpResponse> Fetch(HttpRequest request) {
        // Filled by the callback, which runs inside DeliverFinished on this same thread, so no
        // lock is needed. It stays empty if the deadline passes first.
        std::optional<HttpResponse> got;
        HttpClient::Send(std::move(request), [&got](const HttpResponse& r) { got = r; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            HttpClient::WaitFinished(0.05);
            HttpClient::DeliverFinished();
        }
        return got;
    }

    // Five seconds leave room for requests that should be answered. Tests that include /stall pass
    // 0.5 instead, because they have to sit the time-out out.
    HttpRequest Get(std::string url, double timeout = 5.0) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeoutSeconds = timeout;
        return r;
    }

    test::LoopbackServer server_;
};

TEST_F(Http, OnlyACompleteTwoHundredAnswerIsASuccess) {
    test::GarbageServer garbage;
    server_.Answer("/ok", 200, "hello");
    server_.Answer("/missing", 404, "not here");
    server_.Answer("/broken", 500, "server error page");
    struct Case {
        const char* what;
        std::string url;
        bool ok;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"an answer", server_.Url("/ok"), true, 200, "hello"},
        {"a 4xx status", server_.Url("/missing"), false, 404, "not here"},
        {"a 5xx status", server_.Url("/broken"), false, 500, "server error page"},
        {"a stall past the time-out", server_.Url("/stall"), false, 0, ""},
        {"a connection closed mid-body", server_.Url("/cut"), false, 200, "0123456789"},
        {"bytes that are no HTTP", garbage.Url(), false, 0, ""},
        {"an address that is not http", "file:///etc/hostname", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<HttpResponse> r = Fetch(Get(c.url, 0.5));
        ASSERT_TRUE(r.has_value());
        // Status alone cannot decide this: the connection cut mid-body has status 200 and still
        // must not be a success.
        EXPECT_EQ(r->Ok(), c.ok) << r->error;
        EXPECT_EQ(r->status, c.status);
        // An error text is there exactly when the answer is no success, so 404 and 500 carry one
        // as well as the transfers that broke off.
        EXPECT_EQ(r->error.empty(), c.ok);
        // How much of a body survives a broken transfer is left open. The cut-off row, for
        // example, has ok false and a status of 200, below 400, so its body is not compared.
        if (c.ok || c.status >= 400) {
            EXPECT_EQ(r->body, c.body);
        }
    }
}

TEST_F(Http, AnUnreachableServerFails) {
    std::string url;
    {
        // Lives only for this block. Its address is kept, but afterwards no server of this test
        // listens there.
        test::LoopbackServer gone;
        url = gone.Url("/ok");
    }
    std::optional<HttpResponse> r = Fetch(Get(url));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->Ok());
    EXPECT_FALSE(r->completed);
}

TEST_F(Http, APostCarriesItsBody) {
    // An answer of 204 has no body, and Ok() has to accept it just like a 200.
    server_.Answer("/events", 204, "");
    HttpRequest r = Get(server_.Url("/events"));
    r.method = "POST";
    r.body = "{\"a\":1}\n{\"b\":2}\n";
    r.contentType = "application/x-ndjson";
    // Fetch takes the request by value, so r is copied here and its body can still be compared
    // with what the server received.
    std::optional<HttpResponse> got = Fetch(r);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->Ok()) << got->error;
    auto received = server_.Requests("/events");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, r.body);
}

// An error page, a cut-off body or a time-out never replaces a good file, and no
// part file is left behind.
TEST_F(Http, OnlyASuccessfulDownloadReplacesTheFile) {
    test::TempDir dir;
    const std::string file = dir.File("sub/config.json");
    server_.Answer("/new", 200, "new content");
    server_.Answer("/error", 500, "error page");
    struct Case {
        const char* what;
        std::string path;
        bool saved;
    };
    const Case cases[] = {
        {"a 5xx status", "/error", false},
        {"a connection closed mid-body", "/cut", false},
        {"a stall past the time-out", "/stall", false},
        {"an answer", "/new", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(dir.Path() / "sub");
        // The good content is put back for each row, so no row depends on what the one before it
        // left in the file.
        WriteFile(file, "good content");
        HttpRequest r = Get(server_.Url(c.path), 0.5);
        r.saveTo = file;
        std::optional<HttpResponse> got = Fetch(r);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->saved, c.saved);
        // For a request with saveTo the two flags agree in each row: a transfer that did not save
        // must not look like a success.
        EXPECT_EQ(got->Ok(), c.saved);
        EXPECT_EQ(ReadFile(file), c.saved ? "new content" : "good content");
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    }
}

TEST_F(Http, ADownloadCreatesTheFileAndItsFolder) {
    test::TempDir dir;
    // Neither a nor a/b exists yet, so the download has to make both folders before it can write.
    const std::string file = dir.File("a/b/pic.png");
    server_.Answer("/new", 200, "bytes");
    HttpRequest r = Get(server_.Url("/new"));
    r.saveTo = file;
    std::optional<HttpResponse> got = Fetch(r);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->saved) << got->error;
    EXPECT_EQ(ReadFile(file), "bytes");
}

TEST_F(Http, AnswersWaitForTheMainThreadAndSkipAGoneOwner) {
    server_.Answer("/ok", 200, "hello");
    int plain = 0;
    int owned = 0;
    auto owner = std::make_shared<int>(0);
    HttpClient::Send(Get(server_.Url("/ok")), [&plain](const HttpResponse&) { ++plain; });
    HttpClient::Send(
        Get(server_.Url("/ok")), [&owned](const HttpResponse&) { ++owned; }, owner);
    ASSERT_TRUE(HttpClient::WaitFinished(20.0));
    // Both transfers have ended here, but neither callback has run and both requests still count
    // as pending. The count falls on delivery, not on completion.
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(HttpClient::Pending(), 2u);
    // Released after the transfer ended and before the hand-over, which shows that the owner is
    // looked at when the answer is delivered.
    owner.reset();
    HttpClient::DeliverFinished();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 0);
    // A skipped answer is used up as well: the count falls from 2 to 0 although only one callback
    // ran.
    EXPECT_EQ(HttpClient::Pending(), 0u);
}

TEST_F(Http, TheFrameStepHandsTheAnswersOver) {
    server_.Answer("/ok", 200, "hello");
    engine::ManualClock clock(0.0);
    engine::App app(&clock);
    std::string body;
    HttpClient::Send(Get(server_.Url("/ok")), [&body](const HttpResponse& r) { body = r.body; });
    ASSERT_TRUE(HttpClient::WaitFinished(20.0));
    EXPECT_EQ(body, "");
    clock.Advance(0.016);
    // One step is enough for an answer that has already finished.
    app.Step();
    EXPECT_EQ(body, "hello");
}

TEST_F(Http, ARequestSentFromACallbackIsAnsweredLater) {
    server_.Answer("/ok", 200, "hello");
    std::vector<std::string> order;
    HttpClient::Send(Get(server_.Url("/ok")), [&](const HttpResponse&) {
        order.push_back("first");
        // Sends while DeliverFinished is still handing answers over. The new answer must wait for
        // a later call, even if its transfer is quick, so after the first delivery the list holds
        // only "first".
        HttpClient::Send(Get(server_.Url("/ok")), [&](const HttpResponse&) { order.push_back("second"); });
    });
    ASSERT_TRUE(HttpClient::WaitFinished(20.0));
    HttpClient::DeliverFinished();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    ASSERT_TRUE(HttpClient::WaitFinished(20.0));
    HttpClient::DeliverFinished();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Http, AResetDropsRequestsInFlight) {
    int calls = 0;
    // With a time-out of 30 s the stalled request is sure to be in flight when the reset comes.
    // The reset has to drop the callback too, since it refers to a local of this test.
    HttpClient::Send(Get(server_.Url("/stall"), 30.0), [&calls](const HttpResponse&) { ++calls; });
    EXPECT_EQ(HttpClient::Pending(), 1u);
    HttpClient::ResetForTests();
    EXPECT_EQ(HttpClient::Pending(), 0u);
    HttpClient::DeliverFinished();
    EXPECT_EQ(calls, 0);
}

}  // namespace
