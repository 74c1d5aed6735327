/*
 * Shows the weekly or all-time scores in a virtual list. Opening the window or changing its tab
 * sends GetPhbInfo with a callback; when a page arrives, the callback checks that it belongs to
 * the selected tab, copies it into a Rows object and gives the list a renderer that draws from
 * that copy. The callback refers to the component, not to the window object, so it may outlive the
 * window.
 */
#include "features/phb/PhbWnd.h"

#include "features/home/BottomBar.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"

namespace features {
namespace {

using core::MsgId;

// Does nothing when the tab or its "title" child is missing, so a changed layout loses a text but
// does not fail.
void SetTabTitle(const std::shared_ptr<engine::ui::GComponent>& com, const char* name, const char* key) {
    if (auto tab = com->GetChildAs<engine::ui::GComponent>(name)) {
        if (auto title = tab->GetChild("title")) {
            core::SetMText(*title, key);
        }
    }
}

}  // namespace

// The row must lie in 0 to Count() - 1; nothing is checked here, the list renderer does that. With
// an own row and three entries Count() is 4: row 0 is the player and row 3 is entries[2].
const core::BoardEntry& PhbWnd::Rows::At(int row) const {
    if (hasMe) {
        return row == 0 ? me : entries[static_cast<size_t>(row - 1)];
    }
    return entries[static_cast<size_t>(row)];
}

// Static, so that the list renderer can call it without a window object. Each part of the row is
// optional and skipped when the layout lacks it.
void PhbWnd::RenderRow(const core::BoardEntry& entry, bool me, engine::ui::GObject& item) {
    auto* row = dynamic_cast<engine::ui::GComponent*>(&item);
    if (row == nullptr) {
        return;
    }
    if (auto* c = row->GetController("_Me")) {
        c->SetSelectedIndex(me ? 1 : 0);
    }
    const bool medal = entry.rank >= 1 && entry.rank <= 3;
    if (auto* c = row->GetController("_No")) {
        // Rank 2 selects page 2 and leaves the number label empty; rank 7 selects page 0 and the
        // label shows "7"; rank 0 selects page 0 and shows "-".
        c->SetSelectedIndex(medal ? entry.rank : 0);
    }
    if (auto label = row->GetChild("_NoLabel")) {
        // A player without a score yet has no rank.
        label->SetText(medal ? "" : (entry.rank > 0 ? std::to_string(entry.rank) : "-"));
    }
    if (auto icon = row->GetChildAs<engine::ui::GLoader>("icon")) {
        // A profile picture is shown by the resource path it was loaded from.
        icon->SetUrl(entry.image != nullptr ? entry.image->name : std::string());
    }
    if (auto score = row->GetChild("_ScoreLabel")) {
        score->SetText(std::to_string(entry.score));
    }
    if (auto name = row->GetChild("_Name")) {
        name->SetText(entry.userName);
    }
}

int32_t PhbWnd::SelectedKind() const {
    auto com = Component();
    engine::ui::Controller* tab = com != nullptr ? com->GetController("_Tab") : nullptr;
    // Without a component or a "_Tab" controller the answer is 1, the weekly page.
    return tab != nullptr && tab->SelectedIndex() != 0 ? 2 : 1;
}

core::MsgPhbCb::Callback PhbWnd::PageCallback() const {
    // The callback outlives the window object when the manager forgets it: it holds
    // only the component, weakly.
    std::weak_ptr<engine::ui::GComponent> weak = Component();
    return [weak](int32_t time, const core::BoardEntry* me, const std::vector<core::BoardEntry>& entries) {
        auto com = weak.lock();
        // False says that this callback has no component left to fill. The cases below that merely
        // skip a page answer true, because the component still exists and a later page may suit
        // it.
        if (com == nullptr || com->IsDisposed()) {
            return false;
        }
        engine::ui::Controller* tab = com->GetController("_Tab");
        const int selected = tab != nullptr ? tab->SelectedIndex() : 0;
        // The weekly view has time scope 2, the all-time view 3.
        if (time != selected + 2) {
            return true;
        }
        auto list = com->GetChildAs<engine::ui::GList>("_List");
        if (list == nullptr) {
            return true;
        }
        // The list calls the renderer later, when the referenced arguments me and entries may be
        // gone. The renderer therefore shares ownership of a copy, which lives as long as the
        // renderer does.
        auto rows = std::make_shared<Rows>();
        rows->hasMe = me != nullptr;
        if (me != nullptr) {
            rows->me = *me;
        }
        rows->entries = entries;
        list->SetVirtual();
        list->SetItemRenderer([rows](int index, engine::ui::GObject& item) {
            if (index >= 0 && index < rows->Count()) {
                RenderRow(rows->At(index), rows->hasMe && index == 0, item);
            }
        });
        list->SetNumItems(rows->Count());
        list->RefreshItems();
        return true;
    };
}

PhbWnd::PhbWnd() = default;
PhbWnd::~PhbWnd() = default;

void PhbWnd::OnOpen() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (engine::ui::Controller* tab = com->GetController("_Tab")) {
        std::weak_ptr<engine::ui::GComponent> weak = com;
        tab->OnChanged().Add([this, weak](engine::ui::EventContext&) {
            if (weak.expired()) {
                return;
            }
            core::MsgSender::SendPhbCb(MsgId::GetPhbInfo, core::AppParam::LeaderboardId, SelectedKind(),
                                       PageCallback());
        });
    }
    // The first page is asked for here because the listener above reacts only to a change of tab.
    core::MsgSender::SendPhbCb(MsgId::GetPhbInfo, core::AppParam::LeaderboardId, 1, PageCallback());
    if (auto bottom = com->GetChildAs<engine::ui::GComponent>("_BottomBtn")) {
        bar_ = std::make_unique<BottomBar>(bottom, BottomBar::kRank);
    }
}

void PhbWnd::OnShown() {
    if (bar_ != nullptr) {
        bar_->Select(BottomBar::kRank);
    }
    if (auto com = Component()) {
        if (auto list = com->GetChildAs<engine::ui::GList>("_List")) {
            // The list starts at the top at each showing, where the player's own row is when it is
            // known.
            list->ScrollTo({0.0f, 0.0f});
        }
    }
}

void PhbWnd::OnLanguageChanged() {
    SetTitle("排行榜");
    if (auto com = Component()) {
        SetTabTitle(com, "_WeekBtn", "本周排行");
        SetTabTitle(com, "_AllBtn", "总排行");
    }
}

}  // namespace features
