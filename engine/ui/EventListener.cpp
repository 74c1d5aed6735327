#include "engine/ui/EventListener.h"

namespace engine::ui {

EventListener::Id EventListener::Add(Callback cb) {
    Id id = next_++;
    entries_.push_back(Entry{id, std::move(cb)});
    return id;
}

EventListener::Id EventListener::Set(Callback cb) {
    Clear();
    return Add(std::move(cb));
}

void EventListener::Remove(Id id) {
    for (auto& e : entries_) {
        if (e.id == id) {
            e.dead = true;
        }
    }
    if (depth_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    }
}

void EventListener::Clear() {
    for (auto& e : entries_) {
        e.dead = true;
    }
    if (depth_ == 0) {
        entries_.clear();
    }
}

bool EventListener::IsEmpty() const {
    return Count() == 0;
}

size_t EventListener::Count() const {
    size_t n = 0;
    for (const auto& e : entries_) {
        if (!e.dead) {
            ++n;
        }
    }
    return n;
}

void EventListener::Call(EventContext& context) {
    ++depth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].dead) {
            continue;
        }
        // A copy: the listener may clear this list while it runs.
        Callback cb = entries_[i].cb;
        cb(context);
    }
    --depth_;
    if (depth_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    }
}

}  // namespace engine::ui
