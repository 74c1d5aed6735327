#pragma once

#include <vector>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/IMsg.h"
#include "core/bus/IMsgHandler.h"
#include "core/bus/IMsgResult.h"
#include "core/bus/RingQueue.h"

namespace core {

// The process-wide message bus. Handlers are offered a message in the order they
// joined; Send returns the last answer. Messages go back to their pool when the
// dispatch ends, answers at the bus's next tick.
class MsgBus : public IManager, public ITickable {
public:
    MsgBus();
    ~MsgBus() override;
    MsgBus(const MsgBus&) = delete;
    MsgBus& operator=(const MsgBus&) = delete;

    // The bus most recently constructed (nullptr once it is gone).
    static MsgBus* Instance;

    void Init() override {}
    bool Tick(float deltaMs) override;

    void AddHandler(IMsgHandler* handler);
    static void Register(IMsgHandler* handler);

    // Takes the message over: it is released when the dispatch ends.
    IMsgResult* Dispatch(IMsg* msg);
    static IMsgResult* Send(IMsg* msg);

    size_t HandlerCount() const { return handlers_.size(); }
    const IMsgHandler* HandlerAt(size_t i) const { return handlers_[i]; }
    size_t QueuedResults() const { return results_.size(); }

private:
    std::vector<IMsgHandler*> handlers_;
    RingQueue<IMsgResult*> results_;
};

}  // namespace core
