#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/EventContext.h"

namespace engine::ui {

// The listeners of one event of one object. Listeners added while the event is
// being delivered wait for the next delivery; removed ones are skipped at once.
class EventListener {
public:
    using Callback = std::function<void(EventContext&)>;
    using Id = uint32_t;

    Id Add(Callback cb);
    // Drops every listener, then adds cb.
    Id Set(Callback cb);
    void Remove(Id id);
    void Clear();
    bool IsEmpty() const;
    size_t Count() const;

    void Call(EventContext& context);

private:
    struct Entry {
        Id id;
        Callback cb;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    Id next_ = 1;
    int depth_ = 0;
};

}  // namespace engine::ui
