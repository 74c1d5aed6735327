#include "services/fx/AutoBrightness.h"

#include "core/app/MainScript.h"
#include "core/bus/MsgSender.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "services/host/SDKUtils.h"

namespace services {
namespace {

void SetBrightness(float value) {
    if (ISDKUtils* host = SDKUtils::inst()) {
        host->SetApplicationBrightnessTo(value);
    }
}

}  // namespace

void AutoBrightness::InstallOnRootScript() {
    core::MainScript::SetScreenBrightnessHook(
        [](engine::GameObject& root) { root.AddComponent<AutoBrightness>(); });
}

void AutoBrightness::Update() {
    // Game time: the stop window opened on dimming freezes it, so while that window
    // stays up the screen is not dimmed (or reported) a second time; the touch check
    // below runs on every frame all the same. The engine caps one frame's game time,
    // so coming back from the background does not dim at once.
    idleTime += engine::Time::DeltaTime();
    if (idleTime > idleLimit && !dimmed) {
        idleTime = 0.0f;
        dimmed = true;
        SetBrightness(kDimmedBrightness);
        // 0 is the platform's default rate: frames, and this touch check, go on.
        engine::Time::SetTargetFrameRate(0);
        core::MsgSender::UmengLog("Brightness", "触发降低屏幕亮度");
        core::MsgSender::SendNil(core::MsgId::OpenStopWnd);
    }
    if (engine::Input::TouchCount() >= 1) {
        engine::Time::SetTargetFrameRate(engine::Time::RefreshRate());
        if (dimmed) {
            dimmed = false;
            SetBrightness(kSystemBrightness);
        }
        idleTime = 0.0f;
    }
}

}  // namespace services
