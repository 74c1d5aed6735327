/*
 * Matches responses to waiting callbacks by request number. Numbers count up from 1 and go on
 * after Clear, so a late answer to a dropped request finds no entry and is ignored.
 */
#include "engine/net/HttpAnswers.h"

#include <utility>

namespace engine {
namespace {

bool IsEmpty(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> none;
    return !token.owner_before(none) && !none.owner_before(token);
}

}  // namespace

uint64_t HttpAnswers::Add(HttpClient::Callback done, std::weak_ptr<const void> owner) {
    const uint64_t id = nextId_++;
    const bool hasOwner = !IsEmpty(owner);
    waiting_.push_back(Waiting{id, std::move(done), std::move(owner), hasOwner});
    return id;
}

void HttpAnswers::Deliver(uint64_t id, const HttpResponse& response) {
    for (size_t i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].id != id) {
            continue;
        }
        // Taken out of the list before the call: done may send another request, and the push_back
        // in Add could then move the entries while one is in use.
        Waiting w = std::move(waiting_[i]);
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        if (w.done && !(w.hasOwner && w.owner.expired())) {
            w.done(response);
        }
        return;
    }
}

}  // namespace engine
