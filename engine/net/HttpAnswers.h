#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

// The callbacks of the requests sent and not yet answered, each with its owner's life
// token: both HTTP clients (libcurl's on the desktop, fetch in the browser) keep their
// waiting callbacks here and hand the answers over through it on the main thread.
class HttpAnswers {
public:
    // Keeps done until the answer of the returned request number arrives.
    uint64_t Add(HttpClient::Callback done, std::weak_ptr<const void> owner);
    // Runs (unless its owner has gone) and forgets the callback of request id.
    void Deliver(uint64_t id, const HttpResponse& response);
    size_t Pending() const { return waiting_.size(); }
    void Clear() { waiting_.clear(); }

private:
    struct Waiting {
        uint64_t id = 0;
        HttpClient::Callback done;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
    };
    std::vector<Waiting> waiting_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
