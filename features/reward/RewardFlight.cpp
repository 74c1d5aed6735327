/*
 * Sends the message that flies reward icons to the window's coin icon, and turns a null result
 * into false so the caller knows to pay by itself.
 */
#include "features/reward/RewardFlight.h"

#include <utility>

#include "core/bus/MsgSender.h"
#include "core/ui/BaseWindow.h"
#include "engine/log/Log.h"

namespace features {
namespace {

constexpr float kFlightScale = 1.6f;
constexpr int32_t kFlightCount = 8;

}  // namespace

bool FlyRewardIcons(const core::BaseWindow& window, glm::vec2 from, std::string_view url,
                    std::function<void()> landed) {
    // landed is moved into the message, so after a false answer the caller has to do the landing
    // work itself, as the windows do.
    if (core::MsgSender::SendCbVec2Img(core::MsgId::PlayLoopBeizer, from, window.CoinIconPos(),
                                       std::move(landed), window.CoinImage(), kFlightScale, url,
                                       kFlightCount) == nullptr) {
        engine::Log::Info(window.ComponentName() + ": no icons can fly here; the reward is paid at once");
        return false;
    }
    return true;
}

}  // namespace features
