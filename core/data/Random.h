#pragma once

#include <cstdint>

namespace core {

// The game's one source of random draws. Seedable so tests and replays repeat;
// the draw does not depend on the standard library's distributions, so a seed
// gives the same sequence on every platform.
class Random {
public:
    static void Seed(uint64_t seed);
    // A uniform integer from a to b, both ends included; a when b < a.
    static int32_t Between(int32_t a, int32_t b);
    // A uniform integer from 0 to n - 1; 0 when n <= 0.
    static int32_t Below(int32_t n);
    // A uniform float in [0, 1).
    static float Value();
    // Back to a fixed seed, so a test starts from a known sequence.
    static void ResetForTests();

private:
    static uint64_t Next();
    // A uniform value from 0 to range - 1 (range > 0), without modulo bias.
    static uint64_t Bounded(uint64_t range);
};

}  // namespace core
