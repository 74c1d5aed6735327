/*
 * Measures the average frame rate over stretches of real time and switches the light's shadows by
 * it. Update counts frames and, once a stretch is over, hands the rate to Judge; Restart drops an
 * unfinished stretch.
 */
#include "game/board/LightMgr.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/time/Time.h"
#include "services/host/SDKUtils.h"

namespace game {

void LightMgr::Awake() {
    light = GetGameObject().GetComponent<engine::Light>();
    Restart();
}

void LightMgr::Restart() {
    LastInterval = engine::Time::RealTime();
    Frames = 0;
}

void LightMgr::Update() {
    Frames = Frames < INT32_MAX ? Frames + 1 : Frames;
    const double now = engine::Time::RealTime();
    const double elapsed = now - LastInterval;
    // The second test keeps the division below from zero or negative time, even with
    // UpdateInterval set to 0.
    if (elapsed <= static_cast<double>(UpdateInterval) || elapsed <= 0.0) {
        return;
    }
    Fps = static_cast<float>(Frames / elapsed);
    LastInterval = now;
    Frames = 0;
    Judge();
}

void LightMgr::Judge() {
    if (light == nullptr) {
        return;
    }
    // 240 frames in 10 seconds give 24 and turn shadows off; a rate from 25 to 35 changes nothing,
    // which prevents flicker around one limit.
    if (Fps < kSlowFps && light->Shadows() == engine::LightShadows::Hard) {
        light->SetShadows(engine::LightShadows::None);
        services::ISDKUtils* host = services::SDKUtils::inst();
        std::string device = host != nullptr ? host->DeviceModel() : std::string();
        int32_t version = host != nullptr ? host->VersionNum : -1;
        core::MsgSender::UmengLog("CloseLight", device + ";" + std::to_string(version));
    } else if (Fps > kFastFps && light->Shadows() == engine::LightShadows::None) {
        light->SetShadows(engine::LightShadows::Hard);
    }
}

void LightMgr::OnApplicationFocus(bool /*hasFocus*/) {
    Restart();
}

}  // namespace game
