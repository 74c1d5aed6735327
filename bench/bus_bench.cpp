// Message bus throughput and allocations per send in steady state. The global
// operator new is replaced to count heap allocations; a steady-state send must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The replacements pair malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using core::IMsg;
using core::IMsgResult;
using core::MsgId;

class BenchHandler : public core::MsgHandler {
public:
    BenchHandler() {
        Listen(MsgId::GetCoin, [this](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(coins); });
        Listen(MsgId::UseCoin, [](IMsg& msg) -> IMsgResult* {
            int amount = static_cast<core::MsgInt&>(msg).value;
            // A nested send, as a coin manager asking for its own balance would.
            bool enough = core::MsgSender::GetCoin() >= amount;
            return enough ? core::MsgRstInt::True() : core::MsgRstInt::False();
        });
    }
    int coins = 100;
};

struct World {
    World() { handler = core::MsgHandler::Create<BenchHandler>(); }
    core::MsgBus bus;
    std::unique_ptr<BenchHandler> handler;
};

// One frame's worth of sends, then the bus tick that recycles the results.
template <class SendFn>
void RunFrames(benchmark::State& state, SendFn send) {
    World world;
    constexpr int kSendsPerFrame = 64;
    for (int warm = 0; warm < 4; ++warm) {
        for (int i = 0; i < kSendsPerFrame; ++i) {
            send();
        }
        world.bus.Tick(16.0f);
    }
    long before = gAllocations.load();
    long sends = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSendsPerFrame; ++i) {
            send();
        }
        world.bus.Tick(16.0f);
        sends += kSendsPerFrame;
    }
    long allocations = gAllocations.load() - before;
    state.counters["allocs_per_send"] = sends > 0 ? static_cast<double>(allocations) / sends : 0.0;
    state.SetItemsProcessed(sends);
}

void BM_SendHandledWithPooledResult(benchmark::State& state) {
    RunFrames(state, [] { benchmark::DoNotOptimize(core::MsgSender::GetCoin()); });
}
BENCHMARK(BM_SendHandledWithPooledResult);

void BM_SendUnhandled(benchmark::State& state) {
    RunFrames(state, [] { benchmark::DoNotOptimize(core::MsgSender::SendInt(MsgId::OpenShop, 1)); });
}
BENCHMARK(BM_SendUnhandled);

void BM_SendNested(benchmark::State& state) {
    RunFrames(state, [] { benchmark::DoNotOptimize(core::MsgSender::SendInt(MsgId::UseCoin, 5)); });
}
BENCHMARK(BM_SendNested);

}  // namespace

BENCHMARK_MAIN();
