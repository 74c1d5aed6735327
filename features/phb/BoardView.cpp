/*
 * Reloads a score page at a fixed interval and hands the current page to a single subscriber.
 */
#include "features/phb/BoardView.h"

namespace features {

BoardView::BoardView(std::string boardId, TimeScope time) : boardId_(std::move(boardId)), time_(time) {}

BoardView::~BoardView() = default;

void BoardView::CountDown(float deltaMs) {
    refreshMs_ -= deltaMs;
    // A new view starts at 0, so its first positive step already refreshes. Time beyond zero is
    // not carried over.
    if (refreshMs_ < 0.0f) {
        refreshMs_ = kRefreshMs;
        Refresh();
    }
}

void BoardView::Subscribe(Subscriber cb) {
    // A callback answering false leaves the earlier subscriber in place.
    if (cb && cb(static_cast<int32_t>(time_), Me(), entries_)) {
        subscriber_ = std::move(cb);
    }
    refreshMs_ = 0.0f;
}

void BoardView::Notify() {
    if (!subscriber_) {
        return;
    }
    // The subscriber may subscribe another callback while it runs: keep it alive meanwhile.
    Subscriber current = subscriber_;
    if (!current(static_cast<int32_t>(time_), Me(), entries_)) {
        subscriber_ = nullptr;
    }
}

}  // namespace features
