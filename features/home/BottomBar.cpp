/*
 * Maps touches on a five-tab bar to messages that open one window and hide another. The
 * constructor finds the tabs by name, holds them weakly and listens for touches on the whole bar.
 * OnTouchAt turns the x into an index, and that index picks the message to send. current_ is the
 * tab that the next switch hides, so the owner calls Select on each showing to set it back.
 */
#include "features/home/BottomBar.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/app/AppParam.h"
#include "core/bus/IMsgResult.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/Localization.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "services/fx/PopTxt.h"

namespace features {
namespace {

// What a tap on a tab opens, and what leaving that tab hides; the tab of other
// games has neither.
constexpr std::array<std::optional<core::MsgId>, BottomBar::kTabs> kOpen = {
    core::MsgId::OpenShop, std::nullopt, core::MsgId::OpenMain, core::MsgId::OpenTaskWnd,
    core::MsgId::OpenPhb};
// Indexed by the tab being left, in the same order as kOpen and kTabNames.
constexpr std::array<std::optional<core::MsgId>, BottomBar::kTabs> kHide = {
    core::MsgId::HideShop, std::nullopt, core::MsgId::HideMain, core::MsgId::HideTaskWnd,
    core::MsgId::ClosePhb};

int32_t ClampTab(int32_t index) {
    return std::clamp(index, 0, BottomBar::kTabs - 1);
}

}  // namespace

BottomBar::BottomBar(const std::shared_ptr<engine::ui::GComponent>& bar, int32_t selected)
    : bar_(bar), current_(ClampTab(selected)) {
    if (selected != current_) {
        engine::Log::Warning("BottomBar: tab " + std::to_string(selected) + " is not a tab; tab " +
                             std::to_string(current_) + " is selected");
    }
    tabWidth_ = core::AppParam::ScreenWidth / kTabs;
    if (bar == nullptr) {
        engine::Log::Warning("BottomBar: no \"_BottomBtn\" to build the tab bar on");
        return;
    }
    for (int32_t i = 0; i < kTabs; ++i) {
        auto tab = bar->GetChildAs<engine::ui::GComponent>(kTabNames[static_cast<size_t>(i)]);
        if (tab == nullptr) {
            engine::Log::Warning(std::string("BottomBar: the bar has no tab \"") +
                                 kTabNames[static_cast<size_t>(i)] + "\"");
        }
        // A missing tab is stored as an empty weak pointer; later steps find nothing when they
        // lock it and skip it.
        tabs_[static_cast<size_t>(i)] = tab;
    }
    if (auto other = tabs_[kOtherGames].lock()) {
        if (auto icon = other->GetChild("_HomeSmail")) {
            icon->SetGrayed(false);
        }
    }
    if (auto tasks = tabs_[kTasks].lock()) {
        redDot_ = tasks->GetChild("_RedImg");
    }
    SetLabels();
    touch_ = bar->OnTouchBegin().Add([this](engine::ui::EventContext& e) { OnTouchAt(e.screenPosition.x); });
}

// The touch listener captures this, so it has to be removed when the bar component outlives this
// object.
BottomBar::~BottomBar() {
    if (auto bar = bar_.lock()) {
        bar->OnTouchBegin().Remove(touch_);
    }
}

void BottomBar::SetLabels() {
    for (int32_t i = 0; i < kTabs; ++i) {
        auto tab = tabs_[static_cast<size_t>(i)].lock();
        auto title = tab != nullptr ? tab->GetChild("title") : nullptr;
        if (title != nullptr) {
            core::SetMText(*title, kTitleKeys[static_cast<size_t>(i)]);
        }
    }
}

void BottomBar::SetPages(int32_t index) {
    for (const auto& weak : tabs_) {
        auto tab = weak.lock();
        if (engine::ui::Controller* model = tab != nullptr ? tab->GetController(kModelName) : nullptr) {
            model->SetSelectedIndex(index);
        }
    }
}

void BottomBar::Select(int32_t index) {
    current_ = ClampTab(index);
    SetPages(current_);
}

// A tab is a whole number of pixels wide, so a remainder lies past the last one: at width 1082 a
// tab is 216 wide and x 1081 gives 5, which becomes 4. The comparison is made in float, so a huge
// x never reaches the integer cast.
int32_t BottomBar::TabAt(float screenX, int32_t screenWidth) {
    const int32_t width = screenWidth / kTabs;
    if (width <= 0 || !std::isfinite(screenX) || screenX <= 0.0f) {
        return 0;
    }
    // The last pixels of a width that five does not divide belong to the last tab.
    const float index = std::floor(screenX / static_cast<float>(width));
    return index >= static_cast<float>(kTabs - 1) ? kTabs - 1 : static_cast<int32_t>(index);
}

bool BottomBar::RedDotShown() const {
    auto dot = redDot_.lock();
    return dot != nullptr && dot->Visible();
}

void BottomBar::RefreshRedDot() {
    core::IMsgResult* answer = core::MsgSender::SendNil(core::MsgId::GetTaskRed);
    const bool waiting = answer != nullptr && answer->AsInt() > 0;
    if (auto dot = redDot_.lock()) {
        dot->SetVisible(waiting);
    }
}

void BottomBar::OnTouchAt(float screenX) {
    // The product drops the remainder of the screen width, and TabAt divides it back to the same
    // tabWidth_.
    const int32_t index = TabAt(screenX, tabWidth_ * kTabs);
    // Returns before SetPages, so the selected tab stays as it was.
    if (index == kOtherGames) {
        const std::string note = core::Localization::Get(kClosedKey).value_or(std::string());
        services::PopTxt::Pop(core::AppParam::offxy, note, kNoteHoldSeconds, kNoteStyle,
                              engine::ui::GRoot::Inst(), true);
        return;
    }
    SetPages(index);
    RefreshRedDot();
    // A touch on the current tab still refreshes the pages and the red dot, but sends no open or
    // hide.
    if (index == current_) {
        return;
    }
    // Open goes out before hide, and current_ moves last because kHide still needs the tab being
    // left.
    if (const auto open = kOpen[static_cast<size_t>(index)]) {
        core::MsgSender::SendNil(*open);
    }
    if (const auto hide = kHide[static_cast<size_t>(current_)]) {
        core::MsgSender::SendNil(*hide);
    }
    current_ = index;
}

}  // namespace features
