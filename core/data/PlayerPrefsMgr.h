#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/PrefEntry.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/scene/Component.h"

namespace core {

// The write-behind cache in front of the engine's preference store. Reads come
// from memory after a key's first read; writes change memory at once and reach
// the store in one batch about once a second of game time (so nothing is written
// while the time scale is 0). Integer and text values are cached apart: the same
// key may hold one of each.
//
// The data is static so every module calls it without a reference; the component
// on the root object (added at start-up) runs the flush countdown each frame.
class PlayerPrefsMgr : public engine::Component {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    // An empty text for an absent key.
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);

    // The store behind the cache; not owned. Without one, reads give their
    // defaults and flushes keep their entries dirty.
    static void SetStore(engine::IPrefStore* store);
    static engine::IPrefStore* Store();

    // One frame of the countdown: takes scaledDeltaSeconds off it and, once it
    // falls below 0, resets it to 1 and writes the dirty integers, then the dirty
    // texts, each list in order of first write, and saves the store once. After a
    // failed save it saves again even when nothing new is dirty.
    static void Flush(float scaledDeltaSeconds);
    // Writes the dirty entries now and saves what a failed save kept (the app is
    // closing); the countdown is untouched.
    static void FlushNow();

    static float Countdown();
    static size_t DirtyIntCount();
    static size_t DirtyStringCount();
    // The dirty keys in write order, for tests and diagnostics.
    static std::string_view DirtyIntKey(size_t i);
    static std::string_view DirtyStringKey(size_t i);

    // Empty caches, no store, countdown at 1.
    static void ResetForTests();

    void Awake() override;
    void Update() override;
};

}  // namespace core
