/*
 * Sends an ad request over the message bus and makes sure the caller's continuation runs at most
 * once. The bus's answer and the fallback for a null result share one pending callable, so
 * whichever comes first uses it up.
 */
#include "game/windows/AdRequests.h"

#include <memory>
#include <utility>

#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"

namespace game {

namespace {

// Runs at most once, should an answer come after the fallback ran.
template <class F>
std::shared_ptr<F> Once(F f) {
    return std::make_shared<F>(std::move(f));
}

}  // namespace

void ShowVideoThen(std::function<void(bool)> done) {
    auto pending = Once(std::move(done));
    auto run = [pending](bool watched) {
        if (*pending) {
            // Moved out and nulled before the call, so a second answer, even one arriving while f
            // runs, finds nothing left. An empty function is skipped by the same test.
            auto f = std::move(*pending);
            *pending = nullptr;
            f(watched);
        }
    };
    core::IMsgResult* r = core::MsgSender::SendCallBackBool(core::MsgId::ShowVideo, run);
    if (r == nullptr) {
        engine::Log::Info("no rewarded video can be shown here; the video is not available");
        run(false);
    }
}

void ShowInterstitialThen(std::function<void()> then) {
    auto pending = Once(std::move(then));
    auto run = [pending] {
        if (*pending) {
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

}  // namespace game
