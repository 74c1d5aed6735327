#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/records/Voxa3Shape.h"
#include "game/layout/PVec.h"
#include "game/state/CollectTask.h"

namespace game {

// Everything the game remembers: the player's saved progress (read once by Init, written back through
// the preference cache on every change) and the state of the level being played.
class GameState {
public:
    // Preference keys of the saved fields.
    static constexpr const char* kLevelKey = "Voxa3DLevel";
    static constexpr const char* kStarsKey = "Voxa3DStar";
    static constexpr const char* kTipsKey = "Voxa3DTipKey";
    static constexpr const char* kBacksKey = "Voxa3DBackKey";
    static constexpr const char* kLivesKey = "Voxa3DLife";
    static constexpr const char* kLevelGiftKey = "Voxa3DLvKey";
    static constexpr const char* kLifeTimeKey = "Voxa3DLifeTime";
    static constexpr const char* kPiggyKey = "V3DPigCoinNumKey";

    static constexpr int32_t tipPrice = 300;
    static constexpr int32_t backPrice = 300;
    static constexpr int32_t lifePrice = 600;
    static constexpr int32_t autoHintMaxLevel = 3;
    static constexpr int32_t StarChestCost = 1500;
    static constexpr int32_t kMaxLives = 5;
    static constexpr int32_t kLifeIntervalSeconds = 1800;
    static constexpr int32_t kPiggyCap = 2000;
    static constexpr double kBonusPeriodMs = 7200000.0;
    static constexpr int32_t kRandomLevelTimeMs = 1500000;
    // The piggy bank works on levels above this one.
    static constexpr int32_t kPiggyAfterLevel = 14;
    // Levels past the table draw a "RandomLevel" row from 1 to this, both included.
    static constexpr int32_t kRandomLevelCount = 81;
    static constexpr int32_t kLevelGiftDue = 10;

    // Saved progress.
    static int32_t level;
    static int32_t stars;
    static int32_t tips;
    static int32_t backs;
    static int32_t lives;
    static int32_t levelGift;
    // When the next life is due, local seconds since 1970; saved without the fraction.
    static double nextLifeTime;
    static int32_t piggyCoins;

    // The level being played.
    static std::optional<core::Voxa3Shape> shape;
    static std::vector<PVec> layout;
    static glm::vec3 center;
    static float boardRootY;
    static float boardRootZ;
    // Negative: untimed.
    static int32_t timeLimitMs;
    static int64_t timeLeftMs;
    static bool timerFrozen;
    static int32_t levelStars;
    static int32_t comboCount;
    static float comboTimeLeft;
    static bool levelWon;
    static bool boardInput;
    // Milliseconds left of the life bonus; no life refills while it is not negative.
    static double bonusMs;
    static CollectTask collect;

    static void Init();

    // Picks the level's shape and time limit: the "Level" row of n, or a random row for levels past the
    // table. A shape that does not resolve leaves `shape` empty (logged).
    static void SelectLevel(int32_t n);
    static void CompleteLevel();

    // Lives.
    static void Tick(float deltaMs);
    static int64_t MsUntilNextLife();
    static bool LivesFull() { return lives > 4; }
    static void AddLives(int32_t n);
    static void GrantLifeBonus();

    // Tools.
    static bool UseTip(int32_t n);
    static bool UseBack(int32_t n);
    static void AddTips(int32_t n);
    static void AddBacks(int32_t n);

    // Stars.
    static void ResetLevelStars() { levelStars = 0; }
    static void AddLevelStars(int32_t n);
    static void SpendStars(int32_t n);

    static void ConsumeLevelGift();

    // Piggy bank.
    static bool PiggyUnlocked() { return level > kPiggyAfterLevel; }
    static void AddPiggyCoins(int32_t n);
    static void EmptyPiggy();

    // Level timer.
    static void SetTimeLeft(int64_t ms) { timeLeftMs = ms; }
    static void AddTime(int64_t ms);

    static void SetBoardInput(bool flag) { boardInput = flag; }

    // The daily collection task.
    static bool CollectActive() { return collect.IsActive(); }
    static int32_t CollectTarget() { return collect.target; }
    static int32_t CollectCount() { return collect.collected; }
    static bool CollectComplete() { return collect.IsComplete(); }
    static int32_t CollectIcon() { return collect.icon; }
    static int32_t CollectTimeLeft() { return collect.timeLeftMs; }
    static void AddCollected(int32_t n) { collect.AddCollected(n); }
    static void ResetCollectTask() { collect.ClaimReset(); }

    // Every field back to its start value (nothing loaded), so a test starts clean.
    static void ResetForTests();

private:
    static void TickLives(float deltaMs);
    static void SaveNextLifeTime();
};

}  // namespace game
