#pragma once

#include <cstdint>

#include "game/state/CollectTask.h"

namespace game {

// What the player has gathered over every level played: what a first run starts with is written here
// once, at the members. All of it but the life bonus is saved (GameState's keys, the task's own); the bonus
// lasts until the app closes.
struct Progress {
    // The level to play next.
    int32_t level = 1;
    int32_t stars = 0;
    int32_t tips = 5;
    int32_t backs = 5;
    // Normally 0 to 5; purchases can push it above 5.
    int32_t lives = 0;
    // Levels completed towards the level gift.
    int32_t levelGift = 0;
    // When the next life is due, local seconds since 1970; saved without the fraction.
    double nextLifeTime = 0.0;
    int32_t piggyCoins = 0;
    // Milliseconds left of the life bonus; no life refills while it is not negative. Never saved.
    double bonusMs = 0.0;
    // The daily collection task, saved under its own keys.
    CollectTask collect;
};

}  // namespace game
