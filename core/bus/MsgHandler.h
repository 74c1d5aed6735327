#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/bus/IMsgHandler.h"

namespace core {

// Base of every manager that answers messages. A handler is built in two steps,
// construction and then RegisterSelf, so that derived classes choose how they join
// the bus; MsgHandler::Create does both, and a handler is on the bus from the
// moment it exists until it is destroyed. It may be destroyed from inside one of
// its own functions (the bus touches nothing of it after the call returns); that
// function then reads nothing it captured once the handler is gone.
class MsgHandler : public IMsgHandler {
public:
    ~MsgHandler() override = default;
    MsgHandler(const MsgHandler&) = delete;
    MsgHandler& operator=(const MsgHandler&) = delete;

    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto handler = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<MsgHandler*>(handler.get())->RegisterSelf();
        return handler;
    }

    bool TryGetHandler(MsgId id, const MsgHandlerFunc*& fn) const override;
    // The first function listened for an id stays; later calls do nothing.
    virtual void Listen(MsgId id, MsgHandlerFunc fn);

protected:
    MsgHandler() = default;
    // Appends this handler to the bus.
    virtual void RegisterSelf();

private:
    // In the order listened: a handler listens for a few ids, and a short walk
    // beats hashing on every send. Each function has its own place on the heap
    // so that one listened for while another runs does not move it.
    std::vector<std::pair<MsgId, std::unique_ptr<MsgHandlerFunc>>> handlers_;
};

}  // namespace core
