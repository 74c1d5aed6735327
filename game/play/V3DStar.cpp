/*
 * Flies a star icon from a start point to a target. Init places it with a random side and speed,
 * Step is called with elapsed milliseconds until it returns true, and Reset parks the icon for the
 * next flight. The icon is held weakly; without one the flight still runs, unseen.
 */
#include "game/play/V3DStar.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/app/AppParam.h"
#include "core/data/Random.h"
#include "core/ui/UiUtil.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "services/fx/BubbleExplosionUI.h"

namespace game {

// The UI root keeps the icon alive, so dropping the weak pointer alone would leave it on screen.
V3DStar::~V3DStar() {
    if (auto shown = icon.lock(); shown != nullptr && !shown->IsDisposed()) {
        shown->Dispose();
    }
}

void V3DStar::EnsureIcon() {
    if (auto shown = icon.lock(); shown != nullptr && !shown->IsDisposed()) {
        return;
    }
    std::shared_ptr<engine::ui::GObject> made = engine::ui::UIPackage::CreateObject(kPackage, kComponent);
    if (made == nullptr) {
        engine::Log::Warning("V3DStar: no \"StarCom\" in the package \"Brella\"; the star flies unseen");
        return;
    }
    core::UiUtil::SetLayerRecursive(*made, core::AppParam::CoinTopLayer);
    engine::ui::GRoot::Inst().AddChild(made);
    icon = made;
}

void V3DStar::Init(glm::vec2 to, glm::vec2 from, int32_t worth) {
    EnsureIcon();
    target = to;
    base = from;
    value = worth;
    if (auto shown = icon.lock()) {
        shown->SetPosition(from);
    }
    side = core::Random::Below(2) == 1;
    amplitude = kStartAmplitude;
    speed = 1.0f + core::Random::Value() * 0.3f;
    phase = 0.0f;
}

bool V3DStar::Step(float deltaMs) {
    phase += phaseSpeed * deltaMs * phaseDir;
    speed += accel * deltaMs;
    if (phase > 1.0f) {
        phaseDir = -1.0f;
    }
    if (phase < -1.0f) {
        phaseDir = 1.0f;
    }
    const float wobble = std::sin(phase) * amplitude * (side ? 1.0f : -1.0f);
    const glm::vec2 toTarget = target - base;
    const float left = glm::length(toTarget);
    const float stride = speed * deltaMs;
    // Landing exactly on the target avoids overshoot and a division by a zero distance.
    base = left <= stride || left <= 0.0f ? target : base + toTarget * (stride / left);
    const glm::vec2 at{base.x + wobble, base.y};
    if (auto shown = icon.lock()) {
        shown->SetPosition(at);
    }
    const float d = glm::length(target - at);
    // From 100 units out or more the swing is 50, at 40 units it is 20. Once base sits on the
    // target, each step at least halves what is left, until the star counts as arrived.
    amplitude = std::min(d, kStartAmplitude) * 0.5f;
    if (d < kArrivedDistance) {
        services::BubbleExplosionUI::Play({target.x, -target.y, 0.0f}, 50.0f);
        return true;
    }
    return false;
}

void V3DStar::Reset() {
    if (auto shown = icon.lock()) {
        shown->SetPosition(kParked, kParked);
    }
}

}  // namespace game
