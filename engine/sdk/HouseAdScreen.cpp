/*
 * Draws house ads with the UI package: one full-screen ad at a time and any number of banners
 * keyed by handle. Open builds the ad and starts a timer; Tick counts tenths of a second until the
 * ad is watched, and Refresh brings buttons, text and bar in line with that state. Close and Skip
 * end the ad through Finish, which reports to the request's callback. Abandon ends it silently.
 * Banners live apart from this and keep their entry until RemoveBanner.
 */
#include "engine/sdk/HouseAdScreen.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Timers.h"
#include "engine/ui/UIPackage.h"

namespace engine::sdk {
namespace {

// These two belong together: kStep times kStepsPerSecond must be one second, or the countdown runs
// at the wrong speed.
constexpr float kStep = 0.1f;
constexpr int32_t kStepsPerSecond = 10;

// A missing component or child is passed over in silence, which lets Create try paths that only
// some components have.
void SetTextOf(const std::shared_ptr<ui::GComponent>& com, std::string_view path, const std::string& text) {
    if (com == nullptr) {
        return;
    }
    if (auto child = com->GetChildByPath(path)) {
        child->SetText(text);
    }
}

void SetVisibleOf(const std::shared_ptr<ui::GComponent>& com, std::string_view path, bool visible) {
    if (com == nullptr) {
        return;
    }
    if (auto child = com->GetChildByPath(path)) {
        child->SetVisible(visible);
    }
}

}  // namespace

HouseAdScreen::HouseAdScreen(Translate translate) : translate_(std::move(translate)) {}

// The timer and the buttons' handlers hold this, so the timer is cancelled and the views are
// disposed before the object goes.
HouseAdScreen::~HouseAdScreen() {
    timer_.Cancel();
    if (ad_ != nullptr) {
        ad_->Dispose();
    }
    for (auto& [handle, banner] : banners_) {
        if (banner.view != nullptr) {
            banner.view->Dispose();
        }
    }
}

// Without a translator the key itself is shown.
std::string HouseAdScreen::Text(const std::string& key) const {
    return translate_ ? translate_(key) : key;
}

std::string HouseAdScreen::Fill(const std::string& key, int32_t value) const {
    std::string text = Text(key);
    size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(value));
    }
    return text;
}

std::shared_ptr<ui::GComponent> HouseAdScreen::Create(const char* component) const {
    // The package is added only when it is not loaded yet, so the first ad or banner pays for the
    // loading.
    if (ui::UIPackage::GetByName(kPackage) == nullptr &&
        ui::UIPackage::AddPackage(std::string("UI/") + kPackage) == nullptr) {
        Log::Warning(std::string("ads: the house ads have no package UI/") + kPackage + "; nothing is drawn");
        return nullptr;
    }
    auto com = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject(kPackage, component));
    if (com == nullptr) {
        Log::Warning(std::string("ads: UI/") + kPackage + " has no component " + component);
        return nullptr;
    }
    // The texts are set both at the root and under _Stage because the components nest their parts
    // differently; paths a component lacks do nothing.
    SetTextOf(com, "_Tagline", Text(kTagline));
    SetTextOf(com, "_Stage/_Tagline", Text(kTagline));
    SetTextOf(com, "_AdTag/_AdLabel", Text(kAdLabel));
    SetTextOf(com, "_Stage/_AdTag/_AdLabel", Text(kAdLabel));
    SetTextOf(com, "_PlayBtn", Text(kPlayNow));
    SetTextOf(com, "_Stage/_PlayBtn", Text(kPlayNow));
    SetTextOf(com, "_Logo/depth", "Voxa3d");
    SetTextOf(com, "_Logo/face", "Voxa3d");
    SetTextOf(com, "_Stage/_Logo/depth", "Voxa3d");
    SetTextOf(com, "_Stage/_Logo/face", "Voxa3d");
    return com;
}

// Returns false while another ad is open or when the component cannot be made. In both cases none
// of the request's callbacks run and the held request stays as it was.
bool HouseAdScreen::Open(Request request) {
    if (IsOpen()) {
        return false;
    }
    ad_ = Create("HouseAd");
    if (ad_ == nullptr) {
        return false;
    }
    request_ = std::move(request);
    // At least one second, so that Tick always has a step to count and the bar's maximum is never
    // 0.
    request_.seconds = std::max(1, request_.seconds);
    tenths_ = 0;
    watched_ = false;
    ui::GRoot& root = ui::GRoot::Inst();
    ad_->SetSize(root.Size());
    ad_->SetSortingOrder(kAdOrder);
    root.AddChild(ad_);
    if (auto close = ad_->GetChildByPath("_Stage/_CloseBtn")) {
        close->OnClick().Add([this](ui::EventContext&) { Close(); });
    }
    if (auto skip = ad_->GetChildByPath("_Stage/_SkipBtn")) {
        skip->SetText(Text(kSkip));
        skip->OnClick().Add([this](ui::EventContext&) { Skip(); });
    }
    if (auto play = ad_->GetChildByPath("_Stage/_PlayBtn")) {
        play->OnClick().Add([this](ui::EventContext&) { Click(); });
    }
    timer_ = ui::Timers::Add(kStep, 0, [this] { Tick(); });
    // Sets the buttons and the countdown at once, without waiting for the first tick.
    Refresh();
    return true;
}

bool HouseAdScreen::IsOpen() const {
    return ad_ != nullptr && !ad_->IsDisposed();
}

int32_t HouseAdScreen::Remaining() const {
    if (!IsOpen() || watched_) {
        return 0;
    }
    int32_t left = request_.seconds * kStepsPerSecond - tenths_;
    // Rounds up to whole seconds. For a 5 second ad, 0 tenths give (50 + 9) / 10 = 5, 1 tenth
    // still gives 58 / 10 = 5, and 10 tenths give 49 / 10 = 4. So 1 stays until the last tick.
    return (left + kStepsPerSecond - 1) / kStepsPerSecond;
}

bool HouseAdScreen::CloseShown() const {
    if (!IsOpen()) {
        return false;
    }
    auto close = ad_->GetChildByPath("_Stage/_CloseBtn");
    return close != nullptr && close->Visible();
}

bool HouseAdScreen::SkipShown() const {
    if (!IsOpen()) {
        return false;
    }
    auto skip = ad_->GetChildByPath("_Stage/_SkipBtn");
    return skip != nullptr && skip->Visible();
}

void HouseAdScreen::Tick() {
    if (!IsOpen() || watched_) {
        return;
    }
    ++tenths_;
    // Whole ticks are counted instead of adding up 0.1f, which would gather rounding errors; a 5
    // second ad ends on tick 50.
    if (tenths_ >= request_.seconds * kStepsPerSecond) {
        watched_ = true;
        timer_.Cancel();
        // The state and the screen are updated before onWatched runs, so the callback already
        // finds the close button shown.
        Refresh();
        if (request_.onWatched) {
            request_.onWatched();
        }
        return;
    }
    Refresh();
}

void HouseAdScreen::Refresh() {
    SetVisibleOf(ad_, "_Stage/_CloseBtn", watched_);
    // Only a rewarded ad offers the skip button, and only until the reward is earned; then the
    // close button takes its place.
    SetVisibleOf(ad_, "_Stage/_SkipBtn", request_.rewarded && !watched_);
    std::string line;
    if (watched_) {
        line = request_.rewarded ? Text(kRewardEarned) : std::string();
    } else {
        line = Fill(request_.rewarded ? kRewardIn : kCloseIn, Remaining());
    }
    SetTextOf(ad_, "_Stage/_Countdown", line);
    if (ad_ != nullptr) {
        if (auto bar = std::dynamic_pointer_cast<ui::GProgressBar>(ad_->GetChildByPath("_Stage/_TimeBar"))) {
            bar->SetMax(request_.seconds * kStepsPerSecond);
            bar->SetValue(std::min(tenths_, request_.seconds * kStepsPerSecond));
        }
    }
}

void HouseAdScreen::Finish(bool watched) {
    timer_.Cancel();
    // The callbacks may open the next ad: this one is gone first.
    std::shared_ptr<ui::GComponent> ad = std::move(ad_);
    // The request moves to a local because onClosed may call Open, which overwrites request_ while
    // the callback is still running. Moving ad_ out first makes IsOpen false, so that Open is
    // accepted.
    Request request = std::move(request_);
    request_ = {};
    if (ad != nullptr) {
        ad->Dispose();
    }
    if (request.onClosed) {
        request.onClosed(watched);
    }
}

// Does nothing before the ad is watched, so closing always reports true, while Skip reports false.
void HouseAdScreen::Close() {
    if (IsOpen() && watched_) {
        Finish(true);
    }
}

void HouseAdScreen::Skip() {
    if (IsOpen() && !watched_) {
        Finish(false);
    }
}

// Drops the request before the view is disposed, so neither onWatched nor onClosed is called.
void HouseAdScreen::Abandon() {
    timer_.Cancel();
    request_ = {};
    if (ad_ != nullptr) {
        ad_->Dispose();
        ad_ = nullptr;
    }
}

// Leaves the ad open and the countdown running.
void HouseAdScreen::Click() {
    if (IsOpen() && request_.onClicked) {
        request_.onClicked();
    }
}

// Places count row by row through a 3 by 3 grid, and one outside 0 to 8 goes to the bottom centre.
// Place 5 is column 2, row 1: a 300 by 100 view in a 1000 by 800 area lands at x = 700, y = 350.
glm::vec2 HouseAdScreen::PlaceCorner(int32_t place, glm::vec2 size, glm::vec2 area) {
    if (place < 0 || place > 8) {
        place = AdPlace::kBottomCenter;
    }
    int32_t column = place % 3;
    int32_t row = place / 3;
    float x = column == 0 ? 0.0f : (column == 1 ? (area.x - size.x) / 2.0f : area.x - size.x);
    float y = row == 0 ? 0.0f : (row == 1 ? (area.y - size.y) / 2.0f : area.y - size.y);
    return {x, y};
}

void HouseAdScreen::ShowBanner(int32_t handle, AdFormat format, int32_t place) {
    // Makes the entry when the handle is new. It stays even if no view can be made, so a later
    // ShowBanner tries again.
    Banner& banner = banners_[handle];
    banner.format = format;
    banner.place = place;
    if (banner.view == nullptr || banner.view->IsDisposed()) {
        banner.view = Create(format == AdFormat::BigBanner ? "HouseBigBanner" : "HouseBanner");
        if (banner.view == nullptr) {
            return;
        }
        banner.view->SetSortingOrder(kBannerOrder);
        // A banner takes no taps: the big one stands where windows such as the pause
        // window have their buttons, and a tap there is the window's.
        banner.view->SetTouchable(false);
        ui::GRoot::Inst().AddChild(banner.view);
    }
    banner.view->SetVisible(true);
    // Done on each show, so a banner hidden while the screen changed size is placed afresh.
    PlaceBanner(handle);
}

void HouseAdScreen::PlaceBanner(int32_t handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end() || found->second.view == nullptr) {
        return;
    }
    ui::GComponent& view = *found->second.view;
    glm::vec2 area = ui::GRoot::Inst().Size();
    if (found->second.format == AdFormat::Banner) {
        // The width is set before the position because PlaceCorner works from the view's size; at
        // full width x is 0 in every column.
        view.SetSize(area.x, view.Size().y);  // as wide as the screen, as an adaptive banner is
    }
    view.SetPosition(PlaceCorner(found->second.place, view.Size(), area));
}

void HouseAdScreen::HideBanner(int32_t handle) {
    auto found = banners_.find(handle);
    if (found != banners_.end() && found->second.view != nullptr) {
        // The view is only hidden, so the next ShowBanner can use it again.
        found->second.view->SetVisible(false);
    }
}

void HouseAdScreen::MoveBanner(int32_t handle, int32_t place) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) {
        return;
    }
    // The place is stored even without a view, though ShowBanner replaces it with its own
    // argument.
    found->second.place = place;
    PlaceBanner(handle);
}

void HouseAdScreen::RemoveBanner(int32_t handle) {
    auto found = banners_.find(handle);
    if (found == banners_.end()) {
        return;
    }
    if (found->second.view != nullptr) {
        found->second.view->Dispose();
    }
    banners_.erase(found);
}

// A hidden banner is still returned; null means the handle is unknown or its view was not made or
// is disposed.
std::shared_ptr<ui::GComponent> HouseAdScreen::BannerView(int32_t handle) const {
    auto found = banners_.find(handle);
    if (found == banners_.end() || found->second.view == nullptr || found->second.view->IsDisposed()) {
        return nullptr;
    }
    return found->second.view;
}

}  // namespace engine::sdk
