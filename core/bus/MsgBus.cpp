#include "core/bus/MsgBus.h"

#include "core/bus/IPoolable.h"
#include "core/bus/ObjectPool.h"
#include "engine/log/Log.h"

namespace core {

MsgBus* MsgBus::Instance = nullptr;
MsgBus* MsgBus::firstLive_ = nullptr;

namespace {

template <class T>
void ReleaseObject(T* obj) {
    ObjectPool::Instance().Release(dynamic_cast<IPoolable*>(obj));
}

}  // namespace

MsgBus::MsgBus() : nextLive_(firstLive_) {
    firstLive_ = this;
    Instance = this;
}

MsgBus::~MsgBus() {
    while (!results_.empty()) {
        IMsgResult* r = results_.pop_front();
        ReleaseObject(r);
    }
    for (MsgBus** link = &firstLive_; *link != nullptr; link = &(*link)->nextLive_) {
        if (*link == this) {
            *link = nextLive_;
            break;
        }
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void MsgBus::AddHandler(IMsgHandler* handler) {
    handlers_.push_back(handler);
}

void MsgBus::RemoveHandler(const IMsgHandler* handler) {
    for (IMsgHandler*& slot : handlers_) {
        if (slot == handler) {
            slot = nullptr;
            hasEmptySlots_ = true;
        }
    }
    if (dispatchDepth_ == 0) {
        DropEmptySlots();
    }
}

void MsgBus::RemoveFromEveryBus(const IMsgHandler* handler) {
    for (MsgBus* bus = firstLive_; bus != nullptr; bus = bus->nextLive_) {
        bus->RemoveHandler(handler);
    }
}

void MsgBus::DropEmptySlots() {
    if (hasEmptySlots_) {
        std::erase(handlers_, nullptr);
        hasEmptySlots_ = false;
    }
}

void MsgBus::Register(IMsgHandler* handler) {
    if (Instance == nullptr) {
        engine::Log::Error("MsgBus::Register: no bus exists yet");
        return;
    }
    Instance->AddHandler(handler);
}

IMsgResult* MsgBus::Dispatch(IMsg* msg) {
    IMsgResult* last = nullptr;
    ++dispatchDepth_;
    // Handlers may join during a dispatch (managers are built inside InitMgrCtrl):
    // walk by index and read the length again at every step. A handler that left
    // meanwhile has an empty slot.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        IMsgHandler* handler = handlers_[i];
        const MsgHandlerFunc* fn = nullptr;
        if (handler == nullptr || !handler->TryGetHandler(msg->Id(), fn)) {
            continue;
        }
        // The table is node-based: a handler that listens to new ids while it runs
        // leaves fn valid. Nothing of the handler is touched after the call, which
        // may have destroyed it.
        last = (*fn)(*msg);
        results_.push_back(last);
    }
    if (--dispatchDepth_ == 0) {
        DropEmptySlots();
    }
    ReleaseObject(msg);
    return last;
}

IMsgResult* MsgBus::Send(IMsg* msg) {
    if (Instance == nullptr) {
        engine::Log::Error("MsgBus::Send: no bus exists");
        ReleaseObject(msg);
        return nullptr;
    }
    return Instance->Dispatch(msg);
}

bool MsgBus::Tick(float /*deltaMs*/) {
    while (!results_.empty()) {
        IMsgResult* r = results_.pop_front();
        ReleaseObject(r);
    }
    return true;
}

}  // namespace core
