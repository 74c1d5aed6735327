#include "game/state/GameState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Random.h"
#include "core/data/tables/LevelTable.h"
#include "core/data/tables/RandomLevelTable.h"
#include "core/data/tables/ShapeTable.h"
#include "core/time/TimeUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "features/tasks/TaskType.h"

namespace game {
namespace {

using features::TaskType;

// One step of progress for the tasks of this kind.
void ReportTask(TaskType type) {
    core::MsgSender::SendTaskType(core::MsgId::CompleteTask, static_cast<int32_t>(type), 1, true);
}

int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The store holds 32-bit integers: the fraction is dropped and a value outside the range is clamped.
int32_t StoredSeconds(double seconds) {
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

int32_t GameState::level = 1;
int32_t GameState::stars = 0;
int32_t GameState::tips = 5;
int32_t GameState::backs = 5;
int32_t GameState::lives = 0;
int32_t GameState::levelGift = 0;
double GameState::nextLifeTime = 0.0;
int32_t GameState::piggyCoins = 0;

std::optional<core::Voxa3Shape> GameState::shape;
std::vector<PVec> GameState::layout;
glm::vec3 GameState::center{0.0f, 0.0f, 0.0f};
float GameState::boardRootY = 0.0f;
float GameState::boardRootZ = 0.0f;
int32_t GameState::timeLimitMs = -1;
int64_t GameState::timeLeftMs = 0;
bool GameState::timerFrozen = false;
int32_t GameState::levelStars = 0;
int32_t GameState::comboCount = 0;
float GameState::comboTimeLeft = 0.0f;
bool GameState::levelWon = false;
bool GameState::boardInput = false;
double GameState::bonusMs = 0.0;
CollectTask GameState::collect;

void GameState::Init() {
    using core::PlayerPrefsMgr;
    level = PlayerPrefsMgr::GetInt(kLevelKey, 1);
    stars = PlayerPrefsMgr::GetInt(kStarsKey, 0);
    tips = PlayerPrefsMgr::GetInt(kTipsKey, 5);
    backs = PlayerPrefsMgr::GetInt(kBacksKey, 5);
    lives = PlayerPrefsMgr::GetInt(kLivesKey, 0);
    levelGift = PlayerPrefsMgr::GetInt(kLevelGiftKey, 0);
    nextLifeTime = PlayerPrefsMgr::GetInt(kLifeTimeKey, 0);
    piggyCoins = PlayerPrefsMgr::GetInt(kPiggyKey, 0);
    collect.Init();
}

void GameState::SelectLevel(int32_t n) {
    if (const core::Voxa3dLevel* row = core::LevelTable::Instance().Get(n)) {
        shape = ShapeOf(row->ShapeId());
        const int64_t ms = static_cast<int64_t>(row->time) * 1000;
        timeLimitMs = static_cast<int32_t>(std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    } else {
        const int32_t id = core::Random::Between(1, kRandomLevelCount);
        const core::Voxa3dRandomLevel* random = core::RandomLevelTable::Instance().Get(id);
        if (random == nullptr) {
            engine::Log::Error("随机关卡表中没有编号：" + std::to_string(id) + "，关卡：" +
                               std::to_string(n));
            shape.reset();
        } else {
            shape = ShapeOf(random->ShapeId());
        }
        timeLimitMs = kRandomLevelTimeMs;
    }
    timeLeftMs = timeLimitMs;
    timerFrozen = false;
}

void GameState::CompleteLevel() {
    stars = SaturatingAdd(stars, levelStars);
    level = SaturatingAdd(level, 1);
    levelStars = 0;
    levelGift = SaturatingAdd(levelGift, 1);
    core::PlayerPrefsMgr::SetInt(kLevelKey, level);
    core::PlayerPrefsMgr::SetInt(kStarsKey, stars);
    core::PlayerPrefsMgr::SetInt(kLevelGiftKey, levelGift);
    core::MsgSender::SendStringLong(core::MsgId::ReportScore, core::AppParam::LeaderboardId, level);
    ReportTask(TaskType::CompleteLv);
    collect.CheckNewDay();
}

void GameState::Tick(float deltaMs) {
    TickLives(deltaMs);
    // The collection countdown takes whole milliseconds.
    collect.Tick(std::isnan(deltaMs) ? 0 : static_cast<int32_t>(std::clamp(deltaMs, -2.0e9f, 2.0e9f)));
}

void GameState::TickLives(float deltaMs) {
    if (lives > 4) {
        return;
    }
    bonusMs -= deltaMs;
    if (bonusMs >= 0) {
        return;
    }
    if (MsUntilNextLife() > 0) {
        return;
    }
    const double now = core::TimeUtil::NowSeconds();
    // Every whole interval since the due time brings one life more.
    const double intervals = std::trunc((now - nextLifeTime) / kLifeIntervalSeconds);
    const double gained = std::clamp(intervals, 0.0, 4.0e9) + 1;
    lives = std::min(kMaxLives, SaturatingAdd(lives, static_cast<int64_t>(gained)));
    nextLifeTime = now + kLifeIntervalSeconds;
    core::MsgSender::SendNil(core::MsgId::RefashLifeNum);
    core::PlayerPrefsMgr::SetInt(kLivesKey, lives);
    SaveNextLifeTime();
}

int64_t GameState::MsUntilNextLife() {
    const double ms = (nextLifeTime - core::TimeUtil::NowSeconds()) * 1000.0;
    if (std::isnan(ms)) {
        return 0;
    }
    // Not quite 2^63, which a double cannot hold below the limit.
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::clamp(ms, -kLimit, kLimit));
}

void GameState::AddLives(int32_t n) {
    lives = SaturatingAdd(lives, n);
    core::PlayerPrefsMgr::SetInt(kLivesKey, lives);
    core::MsgSender::SendNil(core::MsgId::RefashLifeNum);
}

void GameState::GrantLifeBonus() {
    bonusMs = kBonusPeriodMs;
    if (!LivesFull()) {
        AddLives(kMaxLives - lives);
    }
}

bool GameState::UseTip(int32_t n) {
    if (tips < 1) {
        return false;
    }
    tips = SaturatingAdd(tips, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kTipsKey, tips);
    ReportTask(TaskType::Daily_Tools);
    ReportTask(TaskType::UseTips);
    return true;
}

bool GameState::UseBack(int32_t n) {
    if (backs < 1) {
        return false;
    }
    backs = SaturatingAdd(backs, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kBacksKey, backs);
    ReportTask(TaskType::Daily_Tools);
    ReportTask(TaskType::LJ_BackTools);
    return true;
}

void GameState::AddTips(int32_t n) {
    tips = SaturatingAdd(tips, n);
    core::PlayerPrefsMgr::SetInt(kTipsKey, tips);
}

void GameState::AddBacks(int32_t n) {
    backs = SaturatingAdd(backs, n);
    core::PlayerPrefsMgr::SetInt(kBacksKey, backs);
}

void GameState::AddLevelStars(int32_t n) {
    levelStars = SaturatingAdd(levelStars, n);
}

void GameState::SpendStars(int32_t n) {
    stars = SaturatingAdd(stars, -static_cast<int64_t>(n));
    core::PlayerPrefsMgr::SetInt(kStarsKey, stars);
}

void GameState::ConsumeLevelGift() {
    levelGift = SaturatingAdd(levelGift, -kLevelGiftDue);
    core::PlayerPrefsMgr::SetInt(kLevelGiftKey, levelGift);
}

void GameState::AddPiggyCoins(int32_t n) {
    piggyCoins = std::min(kPiggyCap, SaturatingAdd(piggyCoins, n));
    core::PlayerPrefsMgr::SetInt(kPiggyKey, piggyCoins);
}

void GameState::EmptyPiggy() {
    piggyCoins = 0;
    core::PlayerPrefsMgr::SetInt(kPiggyKey, piggyCoins);
    ReportTask(TaskType::OpenPigV3d);
}

void GameState::AddTime(int64_t ms) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    if (ms > 0 && timeLeftMs > kMax - ms) {
        timeLeftMs = kMax;
    } else if (ms < 0 && timeLeftMs < kMin - ms) {
        timeLeftMs = kMin;
    } else {
        timeLeftMs += ms;
    }
}

void GameState::SaveNextLifeTime() {
    core::PlayerPrefsMgr::SetInt(kLifeTimeKey, StoredSeconds(nextLifeTime));
}

void GameState::ResetForTests() {
    level = 1;
    stars = 0;
    tips = 5;
    backs = 5;
    lives = 0;
    levelGift = 0;
    nextLifeTime = 0.0;
    piggyCoins = 0;
    shape.reset();
    layout.clear();
    center = glm::vec3(0.0f);
    boardRootY = 0.0f;
    boardRootZ = 0.0f;
    timeLimitMs = -1;
    timeLeftMs = 0;
    timerFrozen = false;
    levelStars = 0;
    comboCount = 0;
    comboTimeLeft = 0.0f;
    levelWon = false;
    boardInput = false;
    bonusMs = 0.0;
    collect = CollectTask();
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Game, "game::GameState",
                                                 &GameState::ResetForTests};
}  // namespace

}  // namespace game
