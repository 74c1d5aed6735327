/*
 * Requests an interstitial and runs a continuation at most once, whether the answer or the
 * fallback gets there first.
 */
#include "features/settings/Interstitial.h"

#include <memory>

#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"

namespace features {

void ShowInterstitialThen(std::function<void()> then) {
    // Once only, should an answer come after the fallback ran.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    auto run = [pending] {
        if (*pending) {
            // Moved out and cleared before the call, so a repeated answer, even one arriving while
            // f runs, finds nothing left to run.
            auto f = std::move(*pending);
            *pending = nullptr;
            f();
        }
    };
    core::IMsgResult* r =
        core::MsgSender::SendCallBackBool(core::MsgId::ShowInterstitial, [run](bool /*shown*/) { run(); });
    if (r == nullptr) {
        engine::Log::Info("no interstitial can be shown here; going on at once");
        run();
    }
}

}  // namespace features
