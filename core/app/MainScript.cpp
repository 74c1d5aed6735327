/*
 * Starts the game in two steps. Awake prepares input, screen and UI scale, then hands the launch
 * plan to the launcher, which builds the managers. Later the GameMain message brings the screen
 * sizes, which are checked, stored in AppParam and followed by OpenSplash. The scale is set in
 * Awake because GameMain divides by it.
 */
#include "core/app/MainScript.h"

#include <string>
#include <utility>

#include "core/app/AppParam.h"
#include "core/app/UiScale.h"
#include "core/bus/MsgSender.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace core {
namespace {

// A function-local static is built on first use, so the hook can be set even during another file's
// static initialisation.
MainScript::RootComponentHook& BrightnessHook() {
    static MainScript::RootComponentHook hook;
    return hook;
}

int32_t openSplashCount = 0;

}  // namespace

MainScript* MainScript::iinst = nullptr;

void MainScript::SetScreenBrightnessHook(RootComponentHook hook) {
    BrightnessHook() = std::move(hook);
}

int32_t MainScript::OpenSplashCount() {
    return openSplashCount;
}

MainScript::MainScript(LaunchPlan plan) : plan_(std::move(plan)) {}

MainScript::~MainScript() {
    // A newer script may have taken the pointer over; only the current owner clears it.
    if (iinst == this) {
        iinst = nullptr;
    }
}

void MainScript::Awake() {
    iinst = this;
    engine::Input::SetMultiTouchEnabled(false);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    UiScale::SetContentScaleFactor(kDesignWidth, kDesignHeight);
    engine::GameObject& root = GetGameObject();
    if (BrightnessHook()) {
        BrightnessHook()(root);
    }
    root.AddMessageReceiver("GameMain", this, [this](const engine::MessageArg& arg) {
        if (const auto* ints = std::get_if<std::vector<int32_t>>(&arg)) {
            GameMain(*ints);
        } else {
            engine::Log::Error("GameMain: expected three integers");
        }
    });
    launcher_ = std::make_unique<GameLauncher>();
    root.MarkDontDestroyOnLoad();
    // The plan is handed over for good: plan_ must not be read after this.
    launcher_->Init(root, std::move(plan_));
}

void MainScript::GameMain(const std::vector<int32_t>& args) {
    if (args.size() < 3) {
        engine::Log::Error("GameMain: expected three integers, got " + std::to_string(args.size()));
        return;
    }
    int32_t width = args[0];
    int32_t height = args[1];
    int32_t fit = args[2];
    // A notch cannot be negative or take the whole screen: such an answer is broken.
    if (fit < 0 || fit >= height) {
        engine::Log::Warning("GameMain: fit height " + std::to_string(fit) + " does not fit a screen " +
                             std::to_string(height) + " high; using 0");
        fit = 0;
    }
    AppParam::ScreenWidth = width;
    AppParam::ScreenHeight = height - fit;
    AppParam::FitHeight = fit;
    float scale = UiScale::ContentScaleFactor();
    // The centre of the usable area, pushed below the notch. With a 1080 x 2400 screen, a fit of
    // 120 and a scale of 1.5, the UI area is 720 x 1520, so this gives (360, 760 + 80) = (360,
    // 840).
    AppParam::offxy =
        glm::vec2(static_cast<float>(AppParam::GUIBaseWidth()) * 0.5f,
                  static_cast<float>(AppParam::GUIBaseHeight()) * 0.5f + static_cast<float>(fit) / scale);
    // Counted before sending, so OpenSplash handlers see the new number.
    ++openSplashCount;
    MsgSender::SendNil(MsgId::OpenSplash);
}

void MainScript::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        MsgSender::SendNil(MsgId::RefashMoreGame);
    }
}

void MainScript::ResetForTests() {
    iinst = nullptr;
    openSplashCount = 0;
    BrightnessHook() = nullptr;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::MainScript",
                                                 &MainScript::ResetForTests};
}  // namespace

}  // namespace core
