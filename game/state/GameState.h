#pragma once

#include <cstdint>

#include "game/state/LevelInPlay.h"
#include "game/state/Progress.h"

namespace game {

// Everything the game remembers: the player's progress (read once by Init, written back through the
// preference cache on every change) and the level being played (replaced whole at every level start).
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

    // Prices and limits the game's design names.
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

    static Progress progress;
    static LevelInPlay play;

    static void Init();

    // Starts level n: the level in play begins afresh with the shape and time limit of the "Level" row of
    // n, or of a random row for levels past the table. A shape that does not resolve leaves `shape` empty
    // (logged).
    static void SelectLevel(int32_t n);
    static void CompleteLevel();

    // Lives.
    static void Tick(float deltaMs);
    static int64_t MsUntilNextLife();
    static bool LivesFull() { return progress.lives > 4; }
    static void AddLives(int32_t n);
    static void GrantLifeBonus();

    // Tools.
    static bool UseTip(int32_t n);
    static bool UseBack(int32_t n);
    static void AddTips(int32_t n);
    static void AddBacks(int32_t n);

    // Stars.
    static void ResetLevelStars() { play.levelStars = 0; }
    static void AddLevelStars(int32_t n);
    static void SpendStars(int32_t n);

    static void ConsumeLevelGift();

    // Piggy bank.
    static bool PiggyUnlocked() { return progress.level > kPiggyAfterLevel; }
    static void AddPiggyCoins(int32_t n);
    static void EmptyPiggy();

    // Level timer.
    static void SetTimeLeft(int64_t ms) { play.timeLeftMs = ms; }
    static void AddTime(int64_t ms);

    static void SetBoardInput(bool flag) { play.boardInput = flag; }

    // The daily collection task.
    static bool CollectActive() { return progress.collect.IsActive(); }
    static int32_t CollectTarget() { return progress.collect.target; }
    static int32_t CollectCount() { return progress.collect.collected; }
    static bool CollectComplete() { return progress.collect.IsComplete(); }
    static int32_t CollectIcon() { return progress.collect.icon; }
    static int32_t CollectTimeLeft() { return progress.collect.timeLeftMs; }
    static void AddCollected(int32_t n) { progress.collect.AddCollected(n); }
    static void ResetCollectTask() { progress.collect.ClaimReset(); }

    // Progress and level back to their start values (nothing loaded), so a test starts clean.
    static void ResetForTests();

private:
    static void TickLives(float deltaMs);
    static void SaveNextLifeTime();
};

}  // namespace game
