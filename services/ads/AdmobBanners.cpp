/*
 * Drives one banner view of the direct network per unit, for the bottom and the big banner group.
 * A load replaces the view, the view's events come back by handle, and only those naming the
 * current one reach the shared banner logic. The two concrete classes differ in the group order
 * they share and in whether their place can change.
 */
#include "services/ads/AdmobBanners.h"

#include <utility>

namespace services {

AdmobBannerUnit::AdmobBannerUnit(AdmobPosition position, AdmobSize size, bool isWanted,
                                 std::vector<std::string> unitIds, IAdmobSdk& sdk, const AdClock& clock)
    : BannerUnit(std::move(unitIds), isWanted, clock), position_(position), size_(size), sdk_(sdk) {}

void AdmobBannerUnit::Load() {
    state = AdState::LOAD;
    if (view_ != 0) {
        sdk_.DestroyBannerView(view_);
    }
    view_ = sdk_.CreateBannerView(CurrentId(), size_, position_);
    sdk_.LoadBannerView(view_);
}

// Handle 0 means no view, so an event naming it must not match a unit that has none.
void AdmobBannerUnit::OnViewLoaded(int32_t view) {
    if (view == view_ && view_ != 0) {
        OnLoaded();
    }
}

void AdmobBannerUnit::OnViewLoadFailed(int32_t view) {
    if (view == view_ && view_ != 0) {
        OnLoadFailed();
    }
}

// Tries the next id at once. With one id the index becomes 1, which is not below the size 1, so
// the view is destroyed and NONE lets a later reload start over. Either way the unit gives up its
// group's order.
void AdmobBannerUnit::OnLoadFailed() {
    ++idIndex;
    if (static_cast<size_t>(idIndex) < ids.size()) {
        Load();
    } else {
        if (view_ != 0) {
            sdk_.DestroyBannerView(view_);
            view_ = 0;
        }
        state = AdState::NONE;
    }
    LeaveOrder();
}

void AdmobBannerUnit::Show() {
    if (view_ == 0) {
        return;  // nothing loaded yet: the group shows it once it is
    }
    // The place is sent at each show because SetPosition only stores it.
    sdk_.ShowBannerView(view_);
    sdk_.SetBannerViewPosition(view_, position_);
    shown = true;
}

void AdmobBannerUnit::Hide() {
    PlainHide();
    wanted = false;
}

// Leaves wanted alone, so the group can show the unit again; Hide clears it too.
void AdmobBannerUnit::PlainHide() {
    if (view_ != 0) {
        sdk_.HideBannerView(view_);
    }
    shown = false;
}

AdmobBanner::AdmobBanner(AdmobPosition position, AdmobSize size, bool isWanted,
                         std::vector<std::string> unitIds, IAdmobSdk& sdk, const AdClock& clock)
    : AdmobBannerUnit(position, size, isWanted, std::move(unitIds), sdk, clock) {}

int32_t& AdmobBanner::GroupOrder() const {
    return BottomBannerGroup::ShowBannerOrder;
}

AdmobBigBanner::AdmobBigBanner(AdmobPosition position, AdmobSize size, bool isWanted,
                               std::vector<std::string> unitIds, IAdmobSdk& sdk, const AdClock& clock)
    : AdmobBannerUnit(position, size, isWanted, std::move(unitIds), sdk, clock) {}

// Three cells make a row and the column is dropped: 4 becomes Center, 6 becomes Bottom. Values
// outside 0 to 8 keep the former place.
void AdmobBigBanner::SetPosition(int32_t position) {
    if (position < 0 || position > 8) {
        return;
    }
    position_ =
        position <= 2 ? AdmobPosition::Top : (position <= 5 ? AdmobPosition::Center : AdmobPosition::Bottom);
}

int32_t& AdmobBigBanner::GroupOrder() const {
    return BigBannerGroup::ShowBannerOrder;
}

}  // namespace services
