/*
 * Decides which network's banner is on screen in the bottom and the big banner group. Units load
 * and reload independently; the group's Poll then ranks them and writes the winner's number into
 * the static ShowBannerOrder, which units compare with their own BannerOrder before showing
 * themselves. The flag wanted records that a banner is asked for, shown that the unit was last
 * told to show. PlainHide clears only shown, which lets a group swap networks without forgetting
 * the request.
 */
#include "services/ads/BannerUnits.h"

#include <utility>

#include "engine/app/ResetRegistry.h"

namespace services {

namespace {

// The orders are static and outlive the group objects, so they need a reset of their own.
void ResetBannerOrders() {
    BottomBannerGroup::ShowBannerOrder = 0;
    BigBannerGroup::ShowBannerOrder = 0;
}

const engine::ResetRegistry::Registration kBannerOrderReset{engine::ResetStage::Services,
                                                            "services::BannerGroups", &ResetBannerOrders};

const char* Bool(bool b) {
    return b ? "True" : "False";
}

std::string StatusOf(const BannerUnit* unit) {
    return unit != nullptr ? unit->Status() : "NA";
}

}  // namespace

BannerUnit::BannerUnit(std::vector<std::string> unitIds, bool isWanted, const AdClock& clock)
    : AdUnit(std::move(unitIds), clock) {
    // Assigned in the body because a base class member cannot stand in this initialiser list.
    wanted = isWanted;
}

// With onlyLoad the banner is fetched without being asked for. During a load the request is only
// noted in wanted, and OnLoaded acts on it later.
void BannerUnit::BeginLoad(bool onlyLoad) {
    if (!onlyLoad) {
        wanted = true;
    }
    if (ids.empty() || state == AdState::LOAD) {
        return;
    }
    if (state == AdState::NONE) {
        // Failed loads can leave the index past the last id, so a fresh load starts from the
        // first.
        idIndex = 0;
        Load();
        return;
    }
    // A loaded banner shows at once only if its network holds the group's place; otherwise the
    // group's Poll decides.
    if (!onlyLoad && wanted && GroupOrder() == BannerOrder()) {
        Show();
    }
}

// Banners earn nothing, so the poll only runs the reload and reports -1.
int32_t BannerUnit::Poll() {
    RunReload();
    return -1;
}

// On a first load the order is still 0, so a Max banner (order 1) is hidden here; the group's next
// Poll sets the order to 1 and shows it if wanted.
void BannerUnit::OnLoaded() {
    state = AdState::DONE;
    if (wanted && GroupOrder() == BannerOrder()) {
        Show();
    } else {
        PlainHide();
    }
}

void BannerUnit::LeaveOrder() {
    // Only the holder may free the place: an Admob failure (order 2) while Max holds 1 must change
    // nothing.
    if (GroupOrder() == BannerOrder()) {
        GroupOrder() = 0;
    }
}

// Wanted, state and shown, joined by underscores.
std::string BannerUnit::Status() const {
    return std::string(Bool(wanted)) + "_" + AdStateName(state) + "_" + Bool(shown);
}

// --- MaxBanner ---

MaxBanner::MaxBanner(int32_t position, bool isWanted, std::vector<std::string> unitIds, IMaxSdk& sdk,
                     const AdClock& clock)
    : BannerUnit(std::move(unitIds), isWanted, clock), position_(position), sdk_(sdk) {}

void MaxBanner::Load() {
    state = AdState::LOAD;
    sdk_.CreateBanner(CurrentId(), position_);
    sdk_.SetBannerBackgroundColor(CurrentId(), 0x00000000u);
}

void MaxBanner::Show() {
    sdk_.ShowBanner(CurrentId());
    shown = true;
}

void MaxBanner::Hide() {
    PlainHide();
    // Without this the group's next Poll would show the banner again.
    wanted = false;
}

void MaxBanner::PlainHide() {
    sdk_.HideBanner(CurrentId());
    shown = false;
}

int32_t& MaxBanner::GroupOrder() const {
    return BottomBannerGroup::ShowBannerOrder;
}

// --- MaxBigBanner ---

MaxBigBanner::MaxBigBanner(int32_t position, bool isWanted, std::vector<std::string> unitIds, IMaxSdk& sdk,
                           const AdClock& clock)
    : BannerUnit(std::move(unitIds), isWanted, clock), position_(position), sdk_(sdk) {}

void MaxBigBanner::Load() {
    state = AdState::LOAD;
    sdk_.CreateMRec(CurrentId(), position_);
}

void MaxBigBanner::Show() {
    sdk_.ShowMRec(CurrentId());
    shown = true;
}

void MaxBigBanner::Hide() {
    PlainHide();
    wanted = false;
}

void MaxBigBanner::PlainHide() {
    sdk_.HideMRec(CurrentId());
    shown = false;
}

// Moves the existing view at once and keeps the place for the next CreateMRec.
void MaxBigBanner::SetPosition(int32_t position) {
    position_ = position;
    sdk_.UpdateMRecPosition(CurrentId(), position_);
}

int32_t& MaxBigBanner::GroupOrder() const {
    return BigBannerGroup::ShowBannerOrder;
}

// --- IronSourceBanner ---

IronSourceBanner::IronSourceBanner(std::vector<std::string> unitIds, bool isWanted, IIronSourceSdk& sdk,
                                   const AdClock& clock)
    : BannerUnit(std::move(unitIds), isWanted, clock), sdk_(sdk) {}

void IronSourceBanner::Show() {
    sdk_.DisplayBanner();
    shown = true;
}

void IronSourceBanner::Hide() {
    PlainHide();
    wanted = false;
}

void IronSourceBanner::PlainHide() {
    sdk_.HideBanner();
    shown = false;
}

// With a single entry the index becomes 1, not below the size 1, so the banner is destroyed and
// NONE allows a later reload. The place in the group is given up even when another entry is tried.
void IronSourceBanner::OnLoadFailed() {
    ++idIndex;
    if (static_cast<size_t>(idIndex) < ids.size()) {
        Load();
    } else {
        sdk_.DestroyBanner();
        state = AdState::NONE;
    }
    LeaveOrder();
}

int32_t& IronSourceBanner::GroupOrder() const {
    return BottomBannerGroup::ShowBannerOrder;
}

// --- BottomBannerGroup ---

void BottomBannerGroup::Poll() {
    // All units are polled before the ranking, so it sees the states they have after this frame's
    // reload step.
    for (BannerUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr) {
            unit->Poll();
        }
    }
    // Max comes before Admob, and IronSource takes what is left. The order is written even if the
    // banner is not wanted, so a later BeginLoad can show it directly.
    if (max && max->state == AdState::DONE) {
        ShowBannerOrder = 1;
        // The winner is already on screen, so the hides below are not repeated every frame.
        if (max->shown) {
            return;
        }
        if (max->wanted) {
            max->Show();
        }
        // A unit that is not wanted was already hidden by Hide.
        if (admob && admob->wanted) {
            admob->PlainHide();
        }
    } else if (admob && admob->state == AdState::DONE) {
        ShowBannerOrder = 2;
        if (admob->shown) {
            return;
        }
        if (admob->wanted) {
            admob->Show();
        }
        if (max && max->wanted) {
            max->PlainHide();
        }
    } else {
        // Neither Max nor Admob is loaded. IronSource takes the place whatever its state; without
        // that unit the order keeps its last value.
        if (ironSource) {
            ShowBannerOrder = 3;
            if (ironSource->shown) {
                return;
            }
            if (ironSource->wanted) {
                ironSource->Show();
            }
            for (BannerUnit* unit : {max.get(), admob.get()}) {
                if (unit != nullptr && unit->wanted) {
                    unit->PlainHide();
                }
            }
        }
        // Skips the hide below, which would take off the IronSource banner just shown.
        return;
    }
    // Reached only when Max or Admob has the place and was not yet shown as this poll ranked them.
    if (ironSource) {
        ironSource->PlainHide();
    }
}

void BottomBannerGroup::RequestBanner() {
    for (BannerUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr) {
            // False marks the unit as wanted as well as loading it.
            unit->BeginLoad(false);
        }
    }
}

// Clears wanted in each unit, so later polls keep loading but show nothing.
void BottomBannerGroup::HideBanner() {
    for (BannerUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr) {
            unit->Hide();
        }
    }
}

std::string BottomBannerGroup::Status() const {
    return "Max Status=" + StatusOf(max.get()) + "\nAdmob Status=" + StatusOf(admob.get()) +
           "\nIronSource Status=" + StatusOf(ironSource.get()) +
           "\n_ShowBannerOrder=" + std::to_string(ShowBannerOrder);
}

// --- BigBannerGroup ---

void BigBannerGroup::Poll() {
    for (BannerUnit* unit : {max.get(), admob.get()}) {
        if (unit != nullptr) {
            unit->Poll();
        }
    }
    // If Admob is on screen (order 2) when Max loads, Max first hides itself; this poll then sets
    // the order to 1, shows Max and hides Admob. With neither loaded, the order stays as it was.
    if (max && max->state == AdState::DONE) {
        ShowBannerOrder = 1;
        if (!max->shown) {
            if (max->wanted) {
                max->Show();
            }
            if (admob && admob->wanted) {
                admob->PlainHide();
            }
        }
    } else if (admob && admob->state == AdState::DONE) {
        ShowBannerOrder = 2;
        if (!admob->shown) {
            if (admob->wanted) {
                admob->Show();
            }
            if (max && max->wanted) {
                max->PlainHide();
            }
        }
    }
}

void BigBannerGroup::RequestBanner() {
    for (BannerUnit* unit : {max.get(), admob.get()}) {
        if (unit != nullptr) {
            unit->BeginLoad(false);
        }
    }
}

void BigBannerGroup::HideBanner() {
    for (BannerUnit* unit : {max.get(), admob.get()}) {
        if (unit != nullptr) {
            unit->Hide();
        }
    }
}

// Both units get the place, so a later switch of network keeps it. Max moves at once, Admob at its
// next Show.
void BigBannerGroup::SetPosition(int32_t position) {
    for (BannerUnit* unit : {max.get(), admob.get()}) {
        if (unit != nullptr) {
            unit->SetPosition(position);
        }
    }
}

std::string BigBannerGroup::Status() const {
    return "Max Status=" + StatusOf(max.get()) + "\nAdmob Status=" + StatusOf(admob.get()) +
           "\n_ShowBannerOrder=" + std::to_string(ShowBannerOrder);
}

}  // namespace services
