/*
 * Keeps the reset functions of process-wide state in one sorted list, filled by Registration
 * objects and run from front to back by ResetAllForTests.
 */
#include "engine/app/ResetRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

std::vector<ResetRegistry::Entry>& List() {
    static std::vector<ResetRegistry::Entry> entries;
    return entries;
}

bool RunsBefore(const ResetRegistry::Entry& a, const ResetRegistry::Entry& b) {
    // Compares stage first, then rank, then name: Core with rank 100 still runs before Engine with
    // rank 0.
    return std::tie(a.stage, a.rank, a.name) < std::tie(b.stage, b.rank, b.name);
}

}  // namespace

ResetRegistry::Registration::Registration(ResetStage stage, int rank, const char* name, ResetFn reset) {
    auto& entries = List();
    Entry entry{stage, rank, name, reset};
    // Kept sorted, so the order never depends on which file the linker initialised first.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, RunsBefore), std::move(entry));
}

void ResetRegistry::ResetAllForTests() {
    const auto& entries = List();
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].reset();
    }
}

std::vector<ResetRegistry::Entry> ResetRegistry::Entries() {
    return List();
}

}  // namespace engine
