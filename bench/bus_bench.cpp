// Message bus throughput and allocations per send in steady state. The global
// operator new is replaced to count heap allocations; a steady-state send must
// allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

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
    long before = bench::Allocations();
    long sends = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSendsPerFrame; ++i) {
            send();
        }
        world.bus.Tick(16.0f);
        sends += kSendsPerFrame;
    }
    long allocations = bench::Allocations() - before;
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
