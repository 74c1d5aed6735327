/*
 * Keeps the daily collection task in memory and mirrors it to the preferences. Init loads the
 * saved fields, CheckNewDay or IsActive starts a task, AddCollected and Tick move its count and
 * countdown, and ClaimReset ends it. The day field ties these together: a task of another day is
 * dropped at load, and a claimed day blocks a second task.
 */
#include "game/state/CollectTask.h"

#include <algorithm>
#include <limits>

#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Random.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/time/TimeUtil.h"
#include "game/state/GameState.h"

namespace game {
namespace {

// Callers widen to 64 bits before they add or subtract, so the exact result reaches the clamp
// instead of overflowing.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CollectTask::Today() {
    return core::TimeUtil::DateOf(core::TimeUtil::NowSeconds()).dayOfYear;
}

void CollectTask::Init() {
    using core::PlayerPrefsMgr;
    const CollectTask none;
    target = PlayerPrefsMgr::GetInt(kTargetKey, none.target);
    day = PlayerPrefsMgr::GetInt(kDayKey, none.day);
    collected = PlayerPrefsMgr::GetInt(kCollectedKey, none.collected);
    timeLeftMs = PlayerPrefsMgr::GetInt(kTimeKey, none.timeLeftMs);
    icon = PlayerPrefsMgr::GetInt(kIconKey, none.icon);
    sinceSaveMs_ = 0;
    if (day != Today()) {
        Clear();
    }
}

bool CollectTask::IsActive() {
    if (GameState::progress.level < kMinLevel || target <= 0 || timeLeftMs <= 0) {
        return false;
    }
    // This is not a pure query: a running task without an icon is restarted here, which resets
    // count and countdown and writes all five keys.
    if (icon == 0) {
        StartNew();
    }
    return true;
}

bool CollectTask::IsComplete() const {
    return target != 0 && collected >= target;
}

void CollectTask::StartNew() {
    target = kTargets[core::Random::Below(4)];
    collected = 0;
    timeLeftMs = kDurationMs;
    day = Today();
    icon = core::CubeItemTable::Instance().RandomId();
    core::PlayerPrefsMgr::SetInt(kTargetKey, target);
    core::PlayerPrefsMgr::SetInt(kCollectedKey, collected);
    core::PlayerPrefsMgr::SetInt(kTimeKey, timeLeftMs);
    core::PlayerPrefsMgr::SetInt(kDayKey, day);
    core::PlayerPrefsMgr::SetInt(kIconKey, icon);
}

void CollectTask::Clear() {
    target = 0;
    day = 0;
    collected = 0;
    timeLeftMs = 0;
    icon = 0;
    core::PlayerPrefsMgr::SetInt(kTargetKey, target);
    core::PlayerPrefsMgr::SetInt(kDayKey, day);
    core::PlayerPrefsMgr::SetInt(kCollectedKey, collected);
    core::PlayerPrefsMgr::SetInt(kTimeKey, timeLeftMs);
    core::PlayerPrefsMgr::SetInt(kIconKey, icon);
}

void CollectTask::ClaimReset() {
    Clear();
    // Clear leaves day 0, which matches no date, so today must be written after it; otherwise
    // CheckNewDay would start another task on the same day.
    day = Today();
    core::PlayerPrefsMgr::SetInt(kDayKey, day);
}

void CollectTask::CheckNewDay() {
    if (GameState::progress.level < kMinLevel || target != 0) {
        return;
    }
    if (day != Today()) {
        StartNew();
    }
}

void CollectTask::AddCollected(int32_t n) {
    collected = Saturate(static_cast<int64_t>(collected) + n);
    core::PlayerPrefsMgr::SetInt(kCollectedKey, collected);
}

void CollectTask::Tick(int32_t deltaMs) {
    timeLeftMs = Saturate(static_cast<int64_t>(timeLeftMs) - deltaMs);
    sinceSaveMs_ += deltaMs;
    // With 16 ms frames the sum is exactly 10000 after 625 frames, which is not above the limit;
    // frame 626 saves.
    if (sinceSaveMs_ > kSaveEveryMs) {
        sinceSaveMs_ = 0;
        core::PlayerPrefsMgr::SetInt(kTimeKey, timeLeftMs);
    }
}

}  // namespace game
