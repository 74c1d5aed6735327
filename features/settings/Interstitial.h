#pragma once

#include <functional>

namespace features {

// Sends ShowInterstitial and runs then when it reports back, whatever the result.
// Without an ads manager to show one nothing would ever report back: then at once.
void ShowInterstitialThen(std::function<void()> then);

}  // namespace features
