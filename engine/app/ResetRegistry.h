#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// When a holder's reset runs. The game's own layers go first and the platform last,
// so a holder above still finds the platform whole while it lets go of its own
// state (the guide pointer disposes its nodes before the UI root is replaced); the
// object pools go after everything that may still hand a pooled object back.
enum class ResetStage : uint8_t { Game, Features, Services, Core, Engine, Pools };

// The one reset of every piece of process-wide state (static singletons, static
// fields, function-local statics), so each test starts clean with one call:
//
//   engine::ResetRegistry::ResetAllForTests();
//
// A holder keeps its own ResetForTests and registers it once, beside the state it
// resets, with a namespace-scope object in its source file:
//
//   namespace {
//   const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::Tables",
//                                                    &Tables::ResetForTests};
//   }
//
// The registration sits in the file that defines the state, so whatever links the
// state links its reset too. The list itself is a function-local static: a
// registration made during static initialisation of any file finds it built.
class ResetRegistry {
public:
    using ResetFn = void (*)();

    struct Entry {
        ResetStage stage;
        int rank;  // order inside a stage, lowest first
        std::string name;
        ResetFn reset;
    };

    class Registration {
    public:
        Registration(ResetStage stage, const char* name, ResetFn reset)
            : Registration(stage, 0, name, reset) {}
        Registration(ResetStage stage, int rank, const char* name, ResetFn reset);
    };

    // Runs every registered reset once: by stage, then rank, then name.
    static void ResetAllForTests();
    // The registered resets in the order ResetAllForTests runs them.
    static std::vector<Entry> Entries();
};

}  // namespace engine
