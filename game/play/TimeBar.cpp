/*
 * Counts down GameState::play.timeLeftMs and mirrors it on a bar and a label, which are held
 * weakly and may be missing without stopping the clock. Falling past 30 s sets off the alarm, and
 * reaching 0 sends the fail message. ConvertToStars turns the time left into stars and empties the
 * clock.
 */
#include "game/play/TimeBar.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/Transition.h"
#include "game/state/GameState.h"
#include "services/fx/BubbleExplosionUI.h"

namespace game {

TimeBar::TimeBar(const std::shared_ptr<engine::ui::GComponent>& window,
                 std::weak_ptr<engine::ui::GObject> starRoot)
    : window_(window), starRoot_(std::move(starRoot)) {
    if (window == nullptr) {
        return;
    }
    bar_ = window->GetChildAs<engine::ui::GProgressBar>(kBarName);
    auto bar = bar_.lock();
    if (bar == nullptr) {
        engine::Log::Warning(std::string("TimeBar: the game window has no progress bar \"") + kBarName +
                             "\"");
        return;
    }
    label_ = bar->GetChild(kLabelName);
}

int32_t TimeBar::BonusStars(int64_t timeLeftMs) {
    if (timeLeftMs <= 0) {
        return 0;
    }
    const int64_t stars = timeLeftMs / kMsPerBonusStar;
    // The division drops the remainder: 50000 ms give 50000 / 24000 = 2 stars, 23999 ms give none.
    // The cap keeps the cast to 32 bits in range.
    return static_cast<int32_t>(std::min<int64_t>(stars, std::numeric_limits<int32_t>::max()));
}

void TimeBar::Tick(float deltaMs) {
    LevelInPlay& play = GameState::play;
    if (play.timerFrozen || (holds && holds())) {
        return;
    }
    auto bar = bar_.lock();
    if (play.timeLimitMs < 0) {
        if (bar != nullptr) {
            bar->SetVisible(false);
        }
        return;
    }
    if (bar != nullptr) {
        bar->SetVisible(true);
    }
    const int64_t old = play.timeLeftMs;
    // The clock starts with the first star of the level, that is after the first triple.
    const float elapsed = play.levelStars > 0 ? deltaMs : 0.0f;
    if (auto label = label_.lock()) {
        play.timeLeftMs = countdown_.Update(*label, old, elapsed);
    } else {
        // Without a label the time must still run, so Step does the count and its text is dropped.
        std::string unused;
        play.timeLeftMs = countdown_.Step(old, elapsed, unused);
    }
    if (bar != nullptr) {
        bar->SetMax(static_cast<double>(play.timeLimitMs));
        bar->SetValue(static_cast<double>(play.timeLeftMs));
    }
    // Compares the time before and after this tick, so the alarm sounds once on the way down:
    // 30010 to 29994 sets it off, and the next tick already starts below the mark.
    if (old > kAlarmMs && play.timeLeftMs <= kAlarmMs) {
        core::MsgSender::PlayClipSound(kAlarmSound);
        if (auto window = window_.lock()) {
            if (engine::ui::Transition* alarm = window->GetTransition(kAlarmTransition)) {
                alarm->Play();
            }
        }
    }
    // The same crossing test keeps the fail to one message; a clock already at 0 sends none.
    if (old > 0 && play.timeLeftMs <= 0) {
        core::MsgSender::SendInt(core::MsgId::FailVoxa3d, 2);
    }
}

void TimeBar::ConvertToStars() {
    LevelInPlay& play = GameState::play;
    GameState::AddLevelStars(BonusStars(play.timeLeftMs));
    auto bar = bar_.lock();
    auto star = starRoot_.lock();
    if (bar != nullptr && star != nullptr) {
        const glm::vec2 starPos = star->LocalToGlobal({1.0f, 1.0f});
        const glm::vec2 to = starPos + star->Size() * 0.5f;
        core::MsgSender::PlayLoopBeizer(
            bar->LocalToGlobal({1.0f, 0.0f}), to,
            [starPos] {
                services::BubbleExplosionUI::Play({starPos.x, -starPos.y, 0.0f}, 50.0f);
            },
            {}, kBonusFlightScale, kStarUrl, kBonusFlights);
    }
    // Set to 0 here, after the bonus is counted and outside Tick, so the next Tick starts from 0
    // and sends no time-up fail for this level.
    play.timeLeftMs = 0;
    if (bar != nullptr) {
        bar->TweenValue(0.0, kDrainSeconds);
    }
}

}  // namespace game
