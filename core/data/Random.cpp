#include "core/data/Random.h"

#include <chrono>

#include "engine/app/ResetRegistry.h"

namespace core {
namespace {

constexpr uint64_t kTestSeed = 20240601u;

uint64_t StartSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

uint64_t& State() {
    static uint64_t state = StartSeed();
    return state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State() = seed;
}

void Random::ResetForTests() {
    Seed(kTestSeed);
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::Random",
                                                 &Random::ResetForTests};
}  // namespace

// SplitMix64: small, fast and good enough for game draws.
uint64_t Random::Next() {
    uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Random::Bounded(uint64_t range) {
    // Values below the threshold would make the low results more likely: draw again.
    const uint64_t threshold = (0 - range) % range;
    for (;;) {
        const uint64_t r = Next();
        if (r >= threshold) {
            return r % range;
        }
    }
}

int32_t Random::Between(int32_t a, int32_t b) {
    if (b <= a) {
        return a;
    }
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(Bounded(range)));
}

int32_t Random::Below(int32_t n) {
    if (n <= 0) {
        return 0;
    }
    return static_cast<int32_t>(Bounded(static_cast<uint64_t>(n)));
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(Next() >> 40) / 16777216.0f;
}

}  // namespace core
