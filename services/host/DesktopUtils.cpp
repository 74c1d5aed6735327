#include "services/host/DesktopUtils.h"

#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"

namespace services {
namespace {

std::optional<int32_t>& Answer() {
    static std::optional<int32_t> answer;
    return answer;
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
}

void DesktopUtils::Fit() {
    if (!Answer()) {
        return;
    }
    engine::App* app = engine::App::Current();
    if (app == nullptr) {
        engine::Log::Error("DesktopUtils::Fit: no app to answer through");
        return;
    }
    app->PostHostCall("main", "GetFitHeight", "0|0|" + std::to_string(*Answer()));
}

}  // namespace services
