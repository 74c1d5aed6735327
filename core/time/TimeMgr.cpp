#include "core/time/TimeMgr.h"

#include "engine/app/ResetRegistry.h"
#include "engine/time/Time.h"

namespace core {

TimeMgr* TimeMgr::Instance = nullptr;

TimeMgr::~TimeMgr() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TimeMgr::Awake() {
    Instance = this;
    timers_.clear();
    engine::Time::SetTargetFrameRate(engine::Time::RefreshRate());
    currentTime = static_cast<float>(engine::Time::ScaledTime() * 1000.0);
    // The interval chain has only its head, without a callback.
    auto head = std::make_unique<TimerNode>();
    head->kind = TimerKind::InterTimer;
    head->lastTime = currentTime;
    timers_.push_back(std::move(head));
}

engine::ScopedTimer TimeMgr::AddTimer(TimerKind kind, CallBackIntFloat callback) {
    auto state = std::make_shared<engine::TimerState>();
    auto node = std::make_unique<TimerNode>();
    node->kind = kind;
    node->callback = std::move(callback);
    node->state = state;
    node->lastTime = currentTime;
    for (const auto& head : timers_) {
        if (head->kind != kind) {
            continue;
        }
        TimerNode* last = head.get();
        while (last->next) {
            last = last->next.get();
        }
        last->next = std::move(node);
        return engine::ScopedTimer(state);
    }
    timers_.push_back(std::move(node));
    return engine::ScopedTimer(state);
}

void TimeMgr::Update() {
    engine::Time::SetTimeScale(TimeSp);
    currentTime = static_cast<float>(engine::Time::ScaledTime() * 1000.0);
    // A callback may add timers: walk the list by index and the chain by its links.
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerNode* head = timers_[i].get();
        if (head->kind != TimerKind::Float) {
            continue;
        }
        // One delta per chain, from its head, for every node of it.
        float delta = currentTime - head->lastTime;
        head->lastTime = currentTime;
        for (TimerNode* node = head; node != nullptr; node = node->next.get()) {
            if (node->Live()) {
                node->callback(0, delta);
            }
        }
    }
    // A dropped handle may come from inside a callback: stopped timers go only now,
    // when no chain is being walked.
    for (const auto& head : timers_) {
        if (head->callback && !head->Live()) {
            head->callback = nullptr;
        }
        for (std::unique_ptr<TimerNode>* link = &head->next; *link != nullptr;) {
            if ((*link)->Live()) {
                link = &(*link)->next;
            } else {
                *link = std::move((*link)->next);
            }
        }
    }
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::TimeMgr",
                                                 &TimeMgr::ResetForTests};
}  // namespace

}  // namespace core
