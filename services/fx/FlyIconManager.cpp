/*
 * Turns the two fly messages into groups of pooled flights and moves them on each tick. Start
 * takes a flight from the pool and appends it to flights, which holds it until Step reports the
 * end. Tick then pulses the target image, drops the flight from the list, releases it and plays a
 * sound. A flight's callback runs inside Step, before all of that.
 */
#include "services/fx/FlyIconManager.h"

#include <string>

#include "core/bus/MsgCbVec2Img.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"
#include "core/bus/PayloadAs.h"
#include "core/data/Random.h"
#include "engine/log/Log.h"
#include "engine/ui/GObject.h"
#include "engine/ui/GTweener.h"

namespace services {
namespace {

constexpr float kLoopSpacingMs = 100.0f;
constexpr int32_t kLoopSideOffset = 150;
constexpr int32_t kBurstCount = 20;

}  // namespace

FlyIconManager::FlyIconManager() = default;

FlyIconManager::~FlyIconManager() {
    // Flights still under way are held here as raw pointers, so they have to be handed back to the
    // pool before the list goes.
    for (Beizer* flight : flights) {
        core::ObjectPool::Instance().Release(flight);
    }
}

void FlyIconManager::Init() {
    Listen(core::MsgId::PlayLoopBeizer, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgCbVec2Img>(msg)) {
            PlayLoopBeizer(m->Vec2Start, m->Vec2End, m->Cb, m->Img, m->Scale, m->URL, m->Num);
        }
        // A payload of another type starts nothing but is still answered with 1.
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::PlayBeizer, [this](core::IMsg& msg) -> core::IMsgResult* {
        if (auto* m = core::PayloadAs<core::MsgCbVec2Img>(msg)) {
            PlayBeizer(m->Vec2Start, m->Vec2End, m->Cb, m->Img, m->URL);
        }
        return core::MsgRstInt::Get(1);
    });
}

void FlyIconManager::Start(glm::vec2 start, glm::vec2 end, Beizer::Callback cb, float delayMs,
                           int32_t sideOffset, std::weak_ptr<engine::ui::GObject> img, float scale,
                           std::string_view url) {
    Beizer* flight = core::ObjectPool::Instance().Get<Beizer>();
    flight->Init(start, end, std::move(cb), delayMs, sideOffset, std::move(img), scale, url);
    flights.push_back(flight);
}

void FlyIconManager::PlayLoopBeizer(glm::vec2 start, glm::vec2 end, Beizer::Callback cb,
                                    std::weak_ptr<engine::ui::GObject> img, float scale, std::string_view url,
                                    int32_t num) {
    if (num < 0) {
        // No flight would carry the callback, and the reward behind it would be lost.
        engine::Log::Warning("飞行图标数量无效: " + std::to_string(num) + ", 按0处理");
        num = 0;
    }
    count = num;
    // The bound is included: num 3 starts four flights with delays of 0, 100, 200 and 300 ms, and
    // num 0 starts one, which carries the callback.
    for (int32_t i = 0; i <= count; ++i) {
        Start(start, end, i == count ? cb : nullptr, static_cast<float>(i) * kLoopSpacingMs, kLoopSideOffset,
              img, scale, url);
    }
}

void FlyIconManager::PlayBeizer(glm::vec2 start, glm::vec2 end, Beizer::Callback cb,
                                std::weak_ptr<engine::ui::GObject> img, std::string_view url) {
    count = kBurstCount;
    // The callback belongs to the flight started last. As the delays are random, others may still
    // be flying when it runs.
    for (int32_t i = 0; i <= count; ++i) {
        const auto delay = static_cast<float>(core::Random::Between(0, 499));
        const int32_t side = core::Random::Between(-200, 199);
        Start(start, end, i == count ? cb : nullptr, delay, side, img, 1.0f, url);
    }
}

bool FlyIconManager::Tick(float deltaMs) {
    // Whole milliseconds; a broken frame time (negative, not a number, absurdly long) moves nothing.
    const bool sane = deltaMs >= 0.0f && deltaMs < 1.0e6f;
    // A frame of 16.7 ms counts as 16, and the fraction is not carried over. The upper bound also
    // keeps the cast within the range of int32_t.
    const auto step = sane ? static_cast<float>(static_cast<int32_t>(deltaMs)) : 0.0f;
    // Backwards by index: a callback may start new flights, which land at the end and wait for the next
    // frame.
    for (size_t i = flights.size(); i-- > 0;) {
        // The pointer is copied out, and index i stays right when a callback appends flights and
        // the vector reallocates.
        Beizer* flight = flights[i];
        if (!flight->Step(step)) {
            continue;
        }
        Pulse(flight->Img());
        // Read before the flight goes back to the pool, which clears it.
        const bool coin = flight->URL().empty();
        // Out of the list before the release, so flights never holds an object the pool may hand
        // out again.
        flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
        core::ObjectPool::Instance().Release(flight);
        core::MsgSender::PlayClipSound(coin ? kCoinSound : kStarSound);
    }
    return true;
}

void FlyIconManager::Pulse(const std::weak_ptr<engine::ui::GObject>& img) {
    std::shared_ptr<engine::ui::GObject> target = img.lock();
    if (target == nullptr) {
        return;
    }
    // The tweens die with the image; the step after the first holds it weakly.
    std::weak_ptr<engine::ui::GObject> weak = target;
    target->TweenScale({1.8f, 1.8f}, 0.1f)->SetEase(engine::ui::EaseType::Linear).OnComplete([weak] {
        // The image may be gone by the time the growth ends; then neither the shrinking nor the
        // vibration happens.
        std::shared_ptr<engine::ui::GObject> back = weak.lock();
        if (back == nullptr) {
            return;
        }
        back->TweenScale({1.0f, 1.0f}, 0.1f)->SetEase(engine::ui::EaseType::Linear);
        core::MsgSender::SendInt2(core::MsgId::SetVibrator, 15, 170);
    });
}

}  // namespace services
