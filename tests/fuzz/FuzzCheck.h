#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

// What must hold after a loader has read an input: a broken promise is a finding like a crash, in
// the fuzzer and in the replay of the corpus alike.
#define FUZZ_CHECK(condition, what)                                                                 \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, \
                         #condition);                                                               \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

namespace fuzz {

// The loaders log every bad input; thousands of lines a second would drown the fuzzer's own.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
