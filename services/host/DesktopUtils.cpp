/*
 * Stands in for the phone's host on the desktop: requests are recorded and logged instead of
 * reaching a device. The records, the fit answer and the model are static, so they are shared by
 * all instances and can be set or read without one. Fit is the one request that answers, by
 * posting a host call that ends in ISDKUtils::GetFitHeight. ResetForTests puts all of this state
 * back to its defaults.
 */
#include "services/host/DesktopUtils.h"

#include <string>

#include "engine/app/App.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace services {
namespace {

// A static inside a function is built on first use, so code that runs during static initialization
// can already use it. The records and the model below follow the same pattern.
std::optional<int32_t>& Answer() {
    static std::optional<int32_t> answer;
    return answer;
}

std::vector<DesktopUtils::Vibration>& VibrationRecord() {
    static std::vector<DesktopUtils::Vibration> record;
    return record;
}

std::vector<float>& BrightnessRecord() {
    static std::vector<float> record;
    return record;
}

std::vector<bool>& AbOpenRecord() {
    static std::vector<bool> record;
    return record;
}

constexpr const char* kDesktopModel = "Desktop";

std::string& Model() {
    static std::string model = kDesktopModel;
    return model;
}

}  // namespace

void DesktopUtils::SetFitAnswer(std::optional<int32_t> fitHeight) {
    Answer() = fitHeight;
}

std::optional<int32_t> DesktopUtils::FitAnswer() {
    return Answer();
}

void DesktopUtils::ResetForTests() {
    Answer().reset();
    VibrationRecord().clear();
    BrightnessRecord().clear();
    AbOpenRecord().clear();
    // Goes back to the default name; clearing it would make DeviceModel answer an empty text.
    Model() = kDesktopModel;
}

namespace {
// Registers the reset while the program's statics are built, so no caller has to name this class.
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Services, "services::DesktopUtils",
                                                 &DesktopUtils::ResetForTests};
}  // namespace

// Returns the live record, not a copy: later calls show up in it and ResetForTests empties it.
const std::vector<DesktopUtils::Vibration>& DesktopUtils::Vibrations() {
    return VibrationRecord();
}

const std::vector<float>& DesktopUtils::Brightness() {
    return BrightnessRecord();
}

const std::vector<bool>& DesktopUtils::AbOpenCalls() {
    return AbOpenRecord();
}

void DesktopUtils::SetDeviceModel(std::string model) {
    Model() = std::move(model);
}

void DesktopUtils::SetVibrator(int64_t milliseconds, int32_t amplitude) {
    VibrationRecord().push_back({milliseconds, amplitude});
    engine::Log::Info("host: vibrate " + std::to_string(milliseconds) + " ms at amplitude " +
                      std::to_string(amplitude));
}

void DesktopUtils::SetApplicationBrightnessTo(float value) {
    // Keeps the value as asked, with no clamping, so tests see exactly what the caller sent.
    BrightnessRecord().push_back(value);
    engine::Log::Info("host: screen brightness " + std::to_string(value));
}

void DesktopUtils::SetAbOpen(bool open) {
    AbOpenRecord().push_back(open);
    engine::Log::Info(std::string("host: open-app ads launch counted, SetAbOpen ") +
                      (open ? "true" : "false"));
}

std::string DesktopUtils::DeviceModel() const {
    return Model();
}

void DesktopUtils::Fit() {
    // An unset answer differs from a set 0: unset sends nothing, while 0 sends "0|0|0".
    if (!Answer()) {
        return;
    }
    engine::App* app = engine::App::Current();
    if (app == nullptr) {
        engine::Log::Error("DesktopUtils::Fit: no app to answer through");
        return;
    }
    // The object and method names must match the "main" object and the receiver that
    // ISDKUtils::Awake registers. A fit answer of 80 is sent as "0|0|80", whose third field is
    // read back as 80.
    app->PostHostCall("main", "GetFitHeight", "0|0|" + std::to_string(*Answer()));
}

}  // namespace services
