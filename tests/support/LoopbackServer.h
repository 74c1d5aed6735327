#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A real HTTP server on 127.0.0.1 (a free port) for the network tests. Every path
// answers what Answer set for it (404 "no such page" otherwise), and two paths
// misbehave on purpose:
//   "/stall"  answers only after ReleaseStalls (or the server stops): past any time-out;
//   "/cut"    promises 1000 bytes, sends 10 and closes the connection.
// Every request is recorded with its decoded query parameters and its body.
class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;
        std::string body;

        std::string Param(const std::string& key) const;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(std::string_view path = {}) const;
    // What path answers from now on.
    void Answer(std::string path, int status, std::string body, std::string contentType = "text/plain");
    // path answers status for its next count requests, then what Answer set.
    void FailNext(std::string path, int count, int status = 503);
    // path stalls as "/stall" does until the next ReleaseStalls, then answers what
    // Answer set; "/stall" stalls again too.
    void Stall(std::string path);
    // The requests so far (for path only, when given).
    std::vector<Received> Requests(std::string_view path = {}) const;
    void ReleaseStalls();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A TCP server on 127.0.0.1 that answers any connection with bytes that are no
// HTTP at all and closes it.
class GarbageServer {
public:
    GarbageServer();
    ~GarbageServer();
    GarbageServer(const GarbageServer&) = delete;
    GarbageServer& operator=(const GarbageServer&) = delete;

    std::string Url(std::string_view path = "/") const;

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    struct Thread;
    std::unique_ptr<Thread> thread_;
};

// A PNG of width x height whose pixel (x, y) is (x * 40, y * 40, 200, 255).
std::string TestPng(int width, int height);

}  // namespace test
