#include "core/bus/MsgBus.h"

#include "core/bus/IPoolable.h"
#include "core/bus/ObjectPool.h"
#include "engine/log/Log.h"

namespace core {

MsgBus* MsgBus::Instance = nullptr;

namespace {

template <class T>
void ReleaseObject(T* obj) {
    ObjectPool::Instance().Release(dynamic_cast<IPoolable*>(obj));
}

}  // namespace

MsgBus::MsgBus() { Instance = this; }

MsgBus::~MsgBus() {
    while (!results_.empty()) {
        IMsgResult* r = results_.pop_front();
        ReleaseObject(r);
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void MsgBus::AddHandler(IMsgHandler* handler) { handlers_.push_back(handler); }

void MsgBus::Register(IMsgHandler* handler) {
    if (Instance == nullptr) {
        engine::Log::Error("MsgBus::Register: no bus exists yet");
        return;
    }
    Instance->AddHandler(handler);
}

IMsgResult* MsgBus::Dispatch(IMsg* msg) {
    IMsgResult* last = nullptr;
    // Handlers may join during a dispatch (managers are built inside InitMgrCtrl):
    // walk by index and read the length again at every step.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        const MsgHandlerFunc* fn = nullptr;
        if (!handlers_[i]->TryGetHandler(msg->Id(), fn)) {
            continue;
        }
        // The table is node-based: a handler that listens to new ids while it runs
        // leaves fn valid.
        last = (*fn)(*msg);
        results_.push_back(last);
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
