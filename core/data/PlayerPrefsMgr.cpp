/*
 * Keeps integer and text preferences in two in-memory maps and hands changed values to the
 * engine's store in batches. A getter fills its map on a miss; a setter changes the entry and
 * queues its key unless it is already waiting. Update feeds frame time to Flush, and WriteDirty
 * empties both queues into the store. A cached key is not read again after SetStore, so the store
 * has to be set before the first read.
 */
#include "core/data/PlayerPrefsMgr.h"

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace core {
namespace {

// Together with std::equal_to<> this lets find take a string_view, so a lookup that hits builds no
// std::string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class Entry>
using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

struct PrefsState {
    engine::IPrefStore* store = nullptr;
    Cache<PrefIntEntry> ints;
    Cache<PrefStringEntry> strings;
    // Keys, not pointers: the caches may rehash while the lists wait.
    std::vector<std::string> dirtyInts;
    std::vector<std::string> dirtyStrings;
    float countdown = 1.0f;
    // Limits the error to one per SetStore; without it every flush with waiting changes would log
    // again.
    bool warnedNoStore = false;
    // The store's last save failed: it still holds what it could not write.
    bool unsaved = false;
};

// Built on first call, so static initializers in other source files can already use it.
PrefsState& S() {
    static PrefsState state;
    return state;
}

void WriteDirty(PrefsState& s) {
    // A failed save has already emptied both lists, so unsaved alone must be enough to go on.
    if (s.dirtyInts.empty() && s.dirtyStrings.empty() && !s.unsaved) {
        return;
    }
    if (s.store == nullptr) {
        if (!s.warnedNoStore) {
            s.warnedNoStore = true;
            engine::Log::Error("PlayerPrefsMgr: no preference store; changes stay in memory");
        }
        return;
    }
    // The value is read at write time: a key set to 1, 2 and 3 between flushes is queued once and
    // written once, as 3.
    for (const std::string& key : s.dirtyInts) {
        if (auto it = s.ints.find(key); it != s.ints.end()) {
            s.store->SetInt(key, it->second.value);
            // Must go with clearing the list; a flag left set would keep the next change from
            // being queued.
            it->second.dirty = false;
        }
    }
    for (const std::string& key : s.dirtyStrings) {
        if (auto it = s.strings.find(key); it != s.strings.end()) {
            s.store->SetString(key, it->second.value);
            it->second.dirty = false;
        }
    }
    s.dirtyInts.clear();
    s.dirtyStrings.clear();
    // The store keeps what a failed save could not write; the next flush (or the one
    // at exit) saves again though nothing new was written meanwhile.
    s.unsaved = !s.store->Save();
}

}  // namespace

int32_t PlayerPrefsMgr::GetInt(std::string_view key, int32_t defaultValue) {
    PrefsState& s = S();
    if (auto it = s.ints.find(key); it != s.ints.end()) {
        return it->second.value;
    }
    int32_t value = s.store != nullptr ? s.store->GetInt(key, defaultValue) : defaultValue;
    // Without a store the first default is what gets cached: GetInt("a", 5) and then GetInt("a",
    // 7) both give 5.
    s.ints.emplace(std::string(key), PrefIntEntry{std::string(key), value, false});
    return value;
}

void PlayerPrefsMgr::SetInt(std::string_view key, int32_t value) {
    PrefsState& s = S();
    auto it = s.ints.find(key);
    if (it == s.ints.end()) {
        it = s.ints.emplace(std::string(key), PrefIntEntry{std::string(key), value, false}).first;
    }
    it->second.value = value;
    // The flag mirrors membership in the list, which keeps a key from being queued twice. Setting
    // an equal value still queues it.
    if (!it->second.dirty) {
        it->second.dirty = true;
        s.dirtyInts.push_back(it->first);
    }
}

std::string PlayerPrefsMgr::GetString(std::string_view key) {
    PrefsState& s = S();
    if (auto it = s.strings.find(key); it != s.strings.end()) {
        return it->second.value;
    }
    std::string value = s.store != nullptr ? s.store->GetString(key, "") : std::string();
    s.strings.emplace(std::string(key), PrefStringEntry{std::string(key), value, false});
    return value;
}

void PlayerPrefsMgr::SetString(std::string_view key, std::string_view value) {
    PrefsState& s = S();
    auto it = s.strings.find(key);
    if (it == s.strings.end()) {
        it = s.strings.emplace(std::string(key), PrefStringEntry{std::string(key), std::string(), false})
                 .first;
    }
    it->second.value.assign(value);
    if (!it->second.dirty) {
        it->second.dirty = true;
        s.dirtyStrings.push_back(it->first);
    }
}

// Cached values and queued keys survive the change, so waiting writes go to the new store. The
// failed-save mark concerned the old store and is dropped.
void PlayerPrefsMgr::SetStore(engine::IPrefStore* store) {
    S().store = store;
    S().warnedNoStore = false;
    S().unsaved = false;
}

engine::IPrefStore* PlayerPrefsMgr::Store() {
    return S().store;
}

void PlayerPrefsMgr::Flush(float scaledDeltaSeconds) {
    PrefsState& s = S();
    s.countdown -= scaledDeltaSeconds;
    // Exactly 0 does not fire: with frames of 0.5 the countdown goes 0.5, 0, -0.5 and the third
    // frame writes.
    if (!(s.countdown < 0.0f)) {
        return;
    }
    // The overshoot is discarded, so one long frame causes one write, not several.
    s.countdown = 1.0f;
    WriteDirty(s);
}

void PlayerPrefsMgr::FlushNow() {
    WriteDirty(S());
}

float PlayerPrefsMgr::Countdown() {
    return S().countdown;
}
size_t PlayerPrefsMgr::DirtyIntCount() {
    return S().dirtyInts.size();
}
size_t PlayerPrefsMgr::DirtyStringCount() {
    return S().dirtyStrings.size();
}
// Throws std::out_of_range for a bad index. The view points into the list, so use it before the
// next set or flush.
std::string_view PlayerPrefsMgr::DirtyIntKey(size_t i) {
    return S().dirtyInts.at(i);
}
std::string_view PlayerPrefsMgr::DirtyStringKey(size_t i) {
    return S().dirtyStrings.at(i);
}

// Queued changes are discarded unwritten, and the store is only let go, not deleted.
void PlayerPrefsMgr::ResetForTests() {
    S() = PrefsState{};
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::PlayerPrefsMgr",
                                                 &PlayerPrefsMgr::ResetForTests};
}  // namespace

void PlayerPrefsMgr::Awake() {
    if (S().store == nullptr) {
        engine::Log::Warning("PlayerPrefsMgr: started without a preference store");
    }
}

void PlayerPrefsMgr::Update() {
    Flush(engine::Time::DeltaTime());
}

}  // namespace core
