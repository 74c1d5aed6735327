/*
 * Holds the player's progress and the level in play as two static objects that the rest of the
 * game reads directly. Init fills the progress from the preferences, SelectLevel builds a new
 * level, and CompleteLevel banks its stars and moves on to the next one. Tick drives the life
 * refill and the collection countdown. Methods that change a saved count write it back at once,
 * and sums saturate at the 32-bit limits instead of wrapping.
 */
#include "game/state/GameState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/app/AppParam.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Random.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/time/TimeUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace game {
namespace {

using core::TaskType;

// One step of progress for the tasks of this kind.
void ReportTask(TaskType type) {
    core::MsgSender::SendTaskType(core::MsgId::CompleteTask, static_cast<int32_t>(type), 1, true);
}

int32_t SaturatingAdd(int32_t a, int64_t b) {
    // The sum is formed in 64 bits, so 2147483647 plus 1 reaches the clamp as 2147483648 and comes
    // back as 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The store holds 32-bit integers: the fraction is dropped and a value outside the range is clamped.
int32_t StoredSeconds(double seconds) {
    // NaN is handled first because the clamp lets it through, and converting it to an integer is
    // undefined.
    if (std::isnan(seconds)) {
        return 0;
    }
    const double clamped = std::clamp(seconds, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(clamped);
}

std::optional<core::Voxa3Shape> ShapeOf(int32_t shapeId) {
    const core::Voxa3Shape* row = core::ShapeTable::Instance().Get(shapeId);
    if (row == nullptr) {
        engine::Log::Error("形状表中没有编号：" + std::to_string(shapeId));
        return std::nullopt;
    }
    return *row;
}

}  // namespace

Progress GameState::progress;
LevelInPlay GameState::play;

void GameState::Init() {
    using core::PlayerPrefsMgr;
    // A key that was never saved reads as a first run's value.
    const Progress fresh;
    progress.level = PlayerPrefsMgr::GetInt(kLevelKey, fresh.level);
    progress.stars = PlayerPrefsMgr::GetInt(kStarsKey, fresh.stars);
    progress.tips = PlayerPrefsMgr::GetInt(kTipsKey, fresh.tips);
    progress.backs = PlayerPrefsMgr::GetInt(kBacksKey, fresh.backs);
    progress.lives = PlayerPrefsMgr::GetInt(kLivesKey, fresh.lives);
    progress.levelGift = PlayerPrefsMgr::GetInt(kLevelGiftKey, fresh.levelGift);
    // A first run reads 0 here, a due time in 1970. With no lives yet, the first tick of positive
    // length then finds far more than five intervals gone by and fills the lives to five.
    progress.nextLifeTime = PlayerPrefsMgr::GetInt(kLifeTimeKey, StoredSeconds(fresh.nextLifeTime));
    progress.piggyCoins = PlayerPrefsMgr::GetInt(kPiggyKey, fresh.piggyCoins);
    progress.collect.Init();
}

void GameState::SelectLevel(int32_t n) {
    // The level is built aside and moved in at the end, so whatever is not set here, levelWon and
    // levelStars included, falls back to its member default.
    LevelInPlay next;
    if (const core::Voxa3dLevel* row = core::LevelTable::Instance().Get(n)) {
        next.shape = ShapeOf(row->ShapeId());
        // Seconds are widened before the multiplication: 3000000 s would be 3000000000 ms, which
        // the clamp cuts to 2147483647. A negative time stays negative and so still means untimed.
        const int64_t ms = static_cast<int64_t>(row->time) * 1000;
        next.timeLimitMs = static_cast<int32_t>(std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(),
                                                                    std::numeric_limits<int32_t>::max()));
    } else {
        const int32_t id = core::Random::Between(1, kRandomLevelCount);
        if (const core::Voxa3dRandomLevel* random = core::RandomLevelTable::Instance().Get(id)) {
            next.shape = ShapeOf(random->ShapeId());
        } else {
            engine::Log::Error("随机关卡表中没有编号：" + std::to_string(id) + "，关卡：" +
                               std::to_string(n));
        }
        // The fixed limit applies even when no random row was found; the shape is then empty.
        next.timeLimitMs = kRandomLevelTimeMs;
    }
    next.timeLeftMs = next.timeLimitMs;
    play = std::move(next);
}

void GameState::CompleteLevel() {
    progress.stars = SaturatingAdd(progress.stars, play.levelStars);
    progress.level = SaturatingAdd(progress.level, 1);
    // The stars are banked above, so they are cleared here to keep them from being counted twice.
    play.levelStars = 0;
    progress.levelGift = SaturatingAdd(progress.levelGift, 1);
    core::PlayerPrefsMgr::SetInt(kLevelKey, progress.level);
    core::PlayerPrefsMgr::SetInt(kStarsKey, progress.stars);
    core::PlayerPrefsMgr::SetInt(kLevelGiftKey, progress.levelGift);
    core::MsgSender::SendStringLong(core::MsgId::ReportScore, core::AppParam::LeaderboardId, progress.level);
    ReportTask(TaskType::CompleteLv);
    // This has to follow the level increase: winning level 29 makes the level 30, the lowest at
    // which a task may start.
    progress.collect.CheckNewDay();
}

// The bounds of 2.0e9 lie inside the 32-bit range, since converting a float beyond it is
// undefined. A NaN frame counts as no time for the collection task.
void GameState::Tick(float deltaMs) {
    TickLives(deltaMs);
    // The collection countdown takes whole milliseconds.
    progress.collect.Tick(std::isnan(deltaMs) ? 0
                                              : static_cast<int32_t>(std::clamp(deltaMs, -2.0e9f, 2.0e9f)));
}

void GameState::TickLives(float deltaMs) {
    if (progress.lives > 4) {
        return;
    }
    // A clock set back leaves the due time far ahead: it comes forward to one refill from now, and
    // stays there once saved.
    const double latest = core::TimeUtil::NowSeconds() + kLifeIntervalSeconds;
    if (progress.nextLifeTime > latest) {
        progress.nextLifeTime = latest;
        SaveNextLifeTime();
    }
    progress.bonusMs -= deltaMs;
    // A bonus of exactly 0 still holds the refill back; it must drop below zero first.
    if (progress.bonusMs >= 0) {
        return;
    }
    if (MsUntilNextLife() > 0) {
        return;
    }
    const double now = core::TimeUtil::NowSeconds();
    // Every whole interval since the due time brings one life more.
    const double intervals = std::trunc((now - progress.nextLifeTime) / kLifeIntervalSeconds);
    // The life that was due counts as well as the whole intervals after it. If it was due 4000 s
    // ago, 4000 / 1800 truncates to 2 and 3 lives are gained. The upper bound keeps the conversion
    // to an integer defined after a very long absence.
    const double gained = std::clamp(intervals, 0.0, 4.0e9) + 1;
    // Fewer than five lives are held at this point, so the cap cannot take away purchased extras.
    progress.lives = std::min(kMaxLives, SaturatingAdd(progress.lives, static_cast<int64_t>(gained)));
    // The next interval starts now, so the remainder of 400 s in that example is not carried over.
    progress.nextLifeTime = now + kLifeIntervalSeconds;
    core::MsgSender::SendNil(core::MsgId::RefashLifeNum);
    core::PlayerPrefsMgr::SetInt(kLivesKey, progress.lives);
    SaveNextLifeTime();
}

// A result of zero or less means a life is due. A due time 90.5 s ahead gives 90500.
int64_t GameState::MsUntilNextLife() {
    const double ms = (progress.nextLifeTime - core::TimeUtil::NowSeconds()) * 1000.0;
    if (std::isnan(ms)) {
        return 0;
    }
    // Never longer than one refill, even before the next tick has mended a clock set back. Not quite
    // 2^63 below, which a double cannot hold.
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::clamp(ms, -kLimit, kLifeIntervalSeconds * 1000.0));
}

// There is no cap at five here, which lets purchases go above the refill limit.
void GameState::AddLives(int32_t n) {
    progress.lives = SaturatingAdd(progress.lives, n);
    core::PlayerPrefsMgr::SetInt(kLivesKey, progress.lives);
    core::MsgSender::SendNil(core::MsgId::RefashLifeNum);
}

void GameState::GrantLifeBonus() {
    // The period is set, not added, so a second grant restarts the two hours instead of extending
    // them.
    progress.bonusMs = kBonusPeriodMs;
    if (!LivesFull()) {
        // Tops up to five: a player with 2 lives gets 3, while one with 6 keeps them.
        AddLives(kMaxLives - progress.lives);
    }
}

bool GameState::UseTip(int32_t n) {
    if (progress.tips < 1) {
        return false;
    }
    // Widened before the sign change, because negating the smallest 32-bit value would overflow.
    progress.tips = SaturatingAdd(progress.tips, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kTipsKey, progress.tips);
    ReportTask(TaskType::Daily_Tools);
    ReportTask(TaskType::UseTips);
    return true;
}

bool GameState::UseBack(int32_t n) {
    if (progress.backs < 1) {
        return false;
    }
    progress.backs = SaturatingAdd(progress.backs, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kBacksKey, progress.backs);
    ReportTask(TaskType::Daily_Tools);
    ReportTask(TaskType::LJ_BackTools);
    return true;
}

void GameState::AddTips(int32_t n) {
    progress.tips = SaturatingAdd(progress.tips, n);
    core::PlayerPrefsMgr::SetInt(kTipsKey, progress.tips);
}

void GameState::AddBacks(int32_t n) {
    progress.backs = SaturatingAdd(progress.backs, n);
    core::PlayerPrefsMgr::SetInt(kBacksKey, progress.backs);
}

// These stars live only in the level in play; they reach the saved total through CompleteLevel and
// are lost if another level is selected first.
void GameState::AddLevelStars(int32_t n) {
    play.levelStars = SaturatingAdd(play.levelStars, n);
}

void GameState::SpendStars(int32_t n) {
    progress.stars = SaturatingAdd(progress.stars, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kStarsKey, progress.stars);
}

void GameState::ConsumeLevelGift() {
    // Subtracts one gift's worth instead of zeroing, so 12 completed levels leave 2 towards the
    // next gift.
    progress.levelGift = SaturatingAdd(progress.levelGift, -kLevelGiftDue);
    core::PlayerPrefsMgr::SetInt(kLevelGiftKey, progress.levelGift);
}

void GameState::AddPiggyCoins(int32_t n) {
    // Coins above the cap are dropped: 1950 plus 100 gives 2000.
    progress.piggyCoins = std::min(kPiggyCap, SaturatingAdd(progress.piggyCoins, n));
    core::PlayerPrefsMgr::SetInt(kPiggyKey, progress.piggyCoins);
}

void GameState::EmptyPiggy() {
    progress.piggyCoins = 0;
    core::PlayerPrefsMgr::SetInt(kPiggyKey, progress.piggyCoins);
    ReportTask(TaskType::OpenPigV3d);
}

void GameState::AddTime(int64_t ms) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The room left is compared before adding, because signed overflow is undefined. With 5000 ms
    // left, adding -2000 passes both checks and gives 3000.
    if (ms > 0 && play.timeLeftMs > kMax - ms) {
        play.timeLeftMs = kMax;
    } else if (ms < 0 && play.timeLeftMs < kMin - ms) {
        play.timeLeftMs = kMin;
    } else {
        play.timeLeftMs += ms;
    }
}

void GameState::SaveNextLifeTime() {
    // Dropping the fraction makes a reloaded due time less than a second earlier than the one in
    // memory.
    core::PlayerPrefsMgr::SetInt(kLifeTimeKey, StoredSeconds(progress.nextLifeTime));
}

// Only the memory is reset; the saved preferences stay, and a later Init would read them again.
void GameState::ResetForTests() {
    progress = Progress();
    play = LevelInPlay();
}

namespace {
// Constructing this global hands the reset function to the registry, so no other code here has to
// call it.
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Game, "game::GameState",
                                                 &GameState::ResetForTests};
}  // namespace

}  // namespace game
