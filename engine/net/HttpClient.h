#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    // "GET" or "POST".
    std::string method = "GET";
    // The body of a POST, sent with contentType.
    std::string body;
    std::string contentType;
    // The whole transfer, connecting included, ends with a time-out after this long.
    double timeoutSeconds = 30.0;
    // When set, a successful body (2xx) replaces this file; the body is written to
    // saveTo + ".part" first and renamed over it only when the whole body arrived,
    // so an error page or a cut-off transfer never overwrites a good file.
    std::string saveTo;
};

struct HttpResponse {
    // The server answered and the whole body arrived (any status).
    bool completed = false;
    // The HTTP status; 0 when there was no answer.
    int32_t status = 0;
    // The body, unless it was saved to a file.
    std::string body;
    // What went wrong, for the log: the transfer's error, the status, the file.
    std::string error;
    // The body was saved to the request's file.
    bool saved = false;

    // A complete answer with a 2xx status (and, for saveTo, the file in place).
    bool Ok() const { return completed && status >= 200 && status < 300 && error.empty(); }
};

// The engine's HTTP client: libcurl on the one worker thread the engine has.
// Requests run concurrently on that thread; their answers wait until the main
// thread hands them over (DeliverFinished, called in the net stage of App::Step),
// so every callback runs on the main thread, in the order the transfers finished.
// Only http and https addresses are fetched; redirects are followed (at most 5).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Starts the request. owner: a life token (Component::LifeToken); when it has
    // expired by the time the answer is handed over, the callback is dropped
    // unrun. An empty token means the callback needs no owner.
    static void Send(HttpRequest request, Callback done, std::weak_ptr<const void> owner = {});

    // Main thread: runs the callbacks of the transfers that finished since the last
    // call. Requests sent from a callback are answered in a later call.
    static void DeliverFinished();

    // Requests sent and not yet handed over.
    static size_t Pending();
    // Blocks until every request sent so far has finished (not delivered) or
    // maxSeconds passed; true when all finished. For tests and the flush at exit.
    static bool WaitFinished(double maxSeconds);

    // Stops the worker (transfers in progress are abandoned) and forgets every
    // request and answer; the next Send starts a new worker.
    static void ResetForTests();
};

}  // namespace engine
