// The browser's HTTP client: the page's fetch (emscripten_fetch) in place of libcurl's
// worker thread. The browser runs the transfers; their answers arrive on the main thread
// between frames and wait, as on the desktop, until DeliverFinished hands them over in
// the net stage of App::Step, in the order they finished.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAnswers.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;
// Keeps the converted time-out at 1 ms or more, since a time-out of 0 means no limit to the
// browser.
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600.0;

struct Finished {
    uint64_t id = 0;
    HttpResponse response;
};

// One transfer the browser runs. generation tells a transfer of an earlier reset apart.
struct Transfer {
    uint64_t id = 0;
    uint64_t generation = 0;
    // The fetch is given pointers into this request and the strings below, so the Transfer lives
    // on the heap until OnDone deletes it.
    HttpRequest request;
    std::string method;
    // Names and values in turn, ended by a null pointer; the value points into contentTypeHeader.
    std::vector<const char*> headers;
    std::string contentTypeHeader;
};

struct ClientState {
    HttpAnswers answers;
    std::vector<Finished> finished;
    // Transfers without a result yet. Post lowers it when an answer is queued, whereas answers
    // still counts that request until it is delivered.
    size_t inFlight = 0;
    uint64_t generation = 1;
};

ClientState& State() {
    static ClientState state;
    return state;
}

// Paths starting with "/" or "./" are accepted as well, because the browser resolves them against
// the page. The match is case-sensitive.
bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("/") ||
           url.starts_with("./");
}

// Reports failure through response.error, which turns Ok() false while completed and status keep
// what the server answered. On failure the body stays in the response; on success it is cleared.
void WriteFile(const HttpRequest& r, HttpResponse& response) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(r.saveTo);
    if (target.has_parent_path()) {
        // A failure here is not checked on its own: without the folder the fopen below fails and
        // reports it.
        fs::create_directories(target.parent_path(), ec);
    }
    const std::string part = r.saveTo + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) {
        response.error = "cannot write " + part;
        return;
    }
    const bool written =
        std::fwrite(response.body.data(), 1, response.body.size(), f) == response.body.size();
    // Closing flushes buffered bytes, so a full disk may show only here; the rename must wait for
    // it.
    const bool closed = std::fclose(f) == 0;
    if (written && closed) {
        fs::rename(part, r.saveTo, ec);
    }
    if (!written || !closed || ec) {
        response.error = "cannot replace " + r.saveTo;
        fs::remove(part, ec);
        return;
    }
    response.body.clear();
    response.saved = true;
}

void Post(Finished done, uint64_t generation) {
    ClientState& s = State();
    // The reset already set inFlight to 0, so counting an old transfer down would wrap the
    // unsigned counter.
    if (generation != s.generation) {
        return;  // a transfer from before a reset
    }
    s.finished.push_back(std::move(done));
    --s.inFlight;
}

// Serves as both the success and the error callback, so it is the one place where a started
// transfer is turned into a response and its memory released.
void OnDone(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    // Status 0 is a transfer that never got an answer (no server, a time-out, CORS).
    response.completed = fetch->status != 0;
    if (fetch->numBytes > kMaxBodyBytes) {
        response.completed = false;
        response.error = "body too large";
    } else {
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (!response.completed) {
            response.error = "no answer from " + t->request.url;
        } else if (fetch->status < 200 || fetch->status >= 300) {
            response.error = "HTTP status " + std::to_string(fetch->status);
        }
    }
    // Ok() needs an empty error, so the texts set above also keep a failed or non-2xx body away
    // from the file.
    if (!t->request.saveTo.empty() && response.Ok()) {
        WriteFile(t->request, response);
    }
    Post(Finished{t->id, std::move(response)}, t->generation);
    // Closing frees fetch->data, so it comes after the body was copied; t goes last because Post
    // still reads its id and generation.
    emscripten_fetch_close(fetch);
    delete t;
}

}  // namespace

void HttpClient::Send(HttpRequest request, Callback done, std::weak_ptr<const void> owner) {
    ClientState& s = State();
    // Registered before the address is checked, so a refused request is answered through
    // DeliverFinished like any other and its callback never runs inside Send.
    const uint64_t id = s.answers.Add(std::move(done), std::move(owner));
    // Must precede the Post below, which counts it down again.
    ++s.inFlight;
    if (!IsHttpUrl(request.url)) {
        HttpResponse response;
        response.error = "not an http address: " + request.url;
        Post(Finished{id, std::move(response)}, s.generation);
        return;
    }
    auto* t = new Transfer{id, s.generation, std::move(request), {}, {}, {}};
    // Anything but exactly "POST" goes out as a GET, and its body is then not sent.
    t->method = t->request.method == "POST" ? "POST" : "GET";
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof(attr.requestMethod), "%s", t->method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(
        std::clamp(t->request.timeoutSeconds, kMinTimeoutSeconds, kMaxTimeoutSeconds) * 1000.0);
    attr.onsuccess = &OnDone;
    attr.onerror = &OnDone;
    attr.userData = t;
    if (t->method == "POST") {
        attr.requestData = t->request.body.data();
        attr.requestDataSize = t->request.body.size();
        if (!t->request.contentType.empty()) {
            t->contentTypeHeader = t->request.contentType;
            t->headers = {"Content-Type", t->contentTypeHeader.c_str(), nullptr};
            attr.requestHeaders = t->headers.data();
        }
    }
    // From here t belongs to OnDone.
    emscripten_fetch(&attr, t->request.url.c_str());
}

void HttpClient::DeliverFinished() {
    ClientState& s = State();
    std::vector<Finished> finished;
    // Taking the whole list first lets a callback call Send: a refused address is pushed to
    // s.finished at once, which would otherwise grow the vector being iterated.
    finished.swap(s.finished);
    for (const Finished& f : finished) {
        s.answers.Deliver(f.id, f.response);
    }
}

size_t HttpClient::Pending() {
    return State().answers.Pending();
}

// The browser cannot be waited on from inside a frame: true only when nothing runs.
bool HttpClient::WaitFinished(double /*maxSeconds*/) {
    return State().inFlight == 0;
}

void HttpClient::ResetForTests() {
    ClientState& s = State();
    s.answers.Clear();
    s.finished.clear();
    s.inFlight = 0;
    // The browser may still finish older transfers; OnDone then frees them, and the new generation
    // makes Post drop their answers.
    ++s.generation;
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::HttpClient",
                                         &HttpClient::ResetForTests};
}  // namespace

}  // namespace engine
