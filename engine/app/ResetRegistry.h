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

// The order inside a stage where it matters, lowest first; holders whose order does
// not matter keep kAny and run before the ranked ones, by name. Inside the engine:
// the UI root disposes its nodes while their tweens, timers and packages still
// exist; the packages go after the nodes made from them and before the asset files
// they were read from; the log goes last, so a line logged by any reset still
// reaches the hooks of the test that made it.
namespace ResetRank {
inline constexpr int kAny = 0;
inline constexpr int kUiRoot = 10;
inline constexpr int kUiTweensAndTimers = 11;
inline constexpr int kUiPackages = 12;
inline constexpr int kAssets = 20;
inline constexpr int kLog = 100;
}  // namespace ResetRank

// The one reset of every piece of process-wide state (static singletons, static
// fields, function-local statics), so each test starts clean with one call:
//
//   engine::ResetRegistry::ResetAllForTests();
//
// A holder keeps its own ResetForTests and registers it once, beside the state it
// resets, with a namespace-scope object in its source file:
//
//   namespace {
//   const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::TimeMgr",
//                                                    &TimeMgr::ResetForTests};
//   }
//
// The registration sits in the file that defines the state, so whatever links the
// state links its reset too (the libraries are static: a file nothing uses is left
// out, and its state with it). State that lives in a header alone registers in the
// one source file that writes it; the tables register as one group from the table
// loader, which every table reads through. The list itself is a function-local
// static: a registration made during static initialisation of any file finds it
// built, and it is kept sorted, so the order never depends on which file the linker
// initialised first.
class ResetRegistry {
public:
    using ResetFn = void (*)();

    struct Entry {
        ResetStage stage;
        int rank;  // order inside a stage, lowest first (ResetRank)
        std::string name;
        ResetFn reset;
    };

    class Registration {
    public:
        Registration(ResetStage stage, const char* name, ResetFn reset)
            : Registration(stage, ResetRank::kAny, name, reset) {}
        Registration(ResetStage stage, int rank, const char* name, ResetFn reset);
    };

    // Runs every registered reset once: by stage, then rank, then name.
    static void ResetAllForTests();
    // The registered resets in the order ResetAllForTests runs them.
    static std::vector<Entry> Entries();
};

}  // namespace engine
