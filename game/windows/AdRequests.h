#pragma once

#include <functional>

namespace game {

// Asks for a rewarded video; done runs with whether it was watched to the end.
// Without an ads manager to show one nobody would ever answer: then at once with
// false, logged.
void ShowVideoThen(std::function<void(bool)> done);

// Sends ShowInterstitial and runs then when it reports back, whatever the result.
// Without an ads manager nothing would ever report back: then at once, logged.
void ShowInterstitialThen(std::function<void()> then);

}  // namespace game
