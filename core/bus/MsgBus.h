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
// dispatch ends, answers at the bus's next tick. A handler leaves the bus when it
// is destroyed, also from inside a dispatch: its slot is emptied, not erased, so
// the walk by index goes on where it was, and empty slots are dropped when the
// outermost dispatch ends.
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
    // Takes every entry of handler off this bus.
    void RemoveHandler(const IMsgHandler* handler);
    // Takes handler off every bus alive now; a handler's destructor calls it.
    static void RemoveFromEveryBus(const IMsgHandler* handler);

    // Takes the message over: it is released when the dispatch ends.
    IMsgResult* Dispatch(IMsg* msg);
    static IMsgResult* Send(IMsg* msg);

    // The slots of the handler list. Outside a dispatch every slot holds a handler;
    // during one, a handler that left holds nullptr until the dispatch ends.
    size_t HandlerCount() const { return handlers_.size(); }
    const IMsgHandler* HandlerAt(size_t i) const { return handlers_[i]; }
    size_t QueuedResults() const { return results_.size(); }

private:
    void DropEmptySlots();

    // Every bus alive, chained through nextLive_, so that a handler can leave the
    // buses that list it without holding a pointer that could outlive one of them.
    static MsgBus* firstLive_;
    MsgBus* nextLive_ = nullptr;

    std::vector<IMsgHandler*> handlers_;
    RingQueue<IMsgResult*> results_;
    // Dispatches running now, nested ones included.
    int dispatchDepth_ = 0;
    bool hasEmptySlots_ = false;
};

}  // namespace core
