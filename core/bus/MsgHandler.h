#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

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
    std::unordered_map<MsgId, MsgHandlerFunc> handlers_;
};

}  // namespace core
