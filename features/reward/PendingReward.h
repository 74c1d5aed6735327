#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace features {

// A coin reward owed from the moment it is claimed until its coins have flown in.
// What is owed is saved under its own key in the same batch as the claim (the day
// stamps of the window), so a restart while the coins are in the air pays it at the
// next start; paying clears it in the same batch as the new balance, so it is never
// paid twice. Nothing is kept in the object itself: any copy pays the same debt.
class PendingReward {
public:
    PendingReward(std::string_view key, std::string_view source);

    // Saves amount as owed, in place of an earlier promise of the same reward.
    void Promise(int32_t amount) const;
    // The coins owed now; 0 when none (a stored value below 0 counts as none).
    int32_t Owed() const;
    // Pays what is owed with InCome (the source followed by the amount for analytics)
    // and clears it; answers the coins paid, 0 when nothing was owed.
    int32_t Pay() const;

    const std::string& Key() const { return key_; }

private:
    std::string key_;
    std::string source_;
};

}  // namespace features
