/*
 * Builds a list of language buttons and ties it to a drop-down. FillLanguageList is independent of
 * the drop-down and only reports the clicked index to its callback; LanguageBox passes Choose as
 * that callback. Choose stores the language first and then brings the title, the item selection,
 * the switch and the controller into line. The box keeps its parts as weak pointers, so each use
 * has to lock them and cope with a part that has gone.
 */
#include "features/settings/LanguageBox.h"

#include <string>

#include "core/data/LanguageSettings.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"

namespace features {
namespace {

constexpr int kClosed = 0;
constexpr int kOpen = 1;

}  // namespace

// The current index is captured once, when the list is filled. A later choice does not reach the
// renderer, so the callback has to move the selection itself.
void FillLanguageList(engine::ui::GList& list, std::function<void(int)> chosen) {
    const auto names = core::LanguageSettings::DisplayNames();
    const int current = core::LanguageSettings::CurrentIndex();
    list.SetItemRenderer([chosen, names, current](int index, engine::ui::GObject& item) {
        item.SetText(std::string(names[static_cast<size_t>(index)]));
        if (auto* button = dynamic_cast<engine::ui::GButton*>(&item)) {
            button->SetSelected(index == current);
        }
        // Set rather than Add: an item rendered again gets its handler replaced, not a second one
        // that would report the same click twice.
        item.OnClick().Set([chosen, index](engine::ui::EventContext&) { chosen(index); });
    });
    list.SetNumItems(static_cast<int>(names.size()));
}

LanguageBox::LanguageBox(const std::shared_ptr<engine::ui::GComponent>& box) : box_(box) {
    if (box == nullptr) {
        engine::Log::Warning("LanguageBox: the settings window has no \"_ComBox\"");
        return;
    }
    if (auto title = box->GetChild("title")) {
        title->SetText(std::string(core::LanguageSettings::DisplayNames()[static_cast<size_t>(
            core::LanguageSettings::CurrentIndex())]));
    }
    auto button = box->GetChildAs<engine::ui::GButton>("_SwitchBtn");
    switch_ = button;
    if (button != nullptr) {
        // The button stores this handler, so a strong pointer to the button or its box in the
        // capture would keep them alive in a cycle.
        std::weak_ptr<engine::ui::GComponent> weakBox = box;
        std::weak_ptr<engine::ui::GButton> weakButton = button;
        button->OnChanged().Add([weakBox, weakButton](engine::ui::EventContext&) {
            auto b = weakBox.lock();
            auto s = weakButton.lock();
            if (b == nullptr || s == nullptr) {
                return;
            }
            if (engine::ui::Controller* c = b->GetController("_ModelBox")) {
                c->SetSelectedIndex(s->Selected() ? kOpen : kClosed);
            }
            // The open list hangs over the buttons below the box: it must lie above
            // them, or a tap on a language would press the button under it.
            if (s->Selected() && b->Parent() != nullptr) {
                b->Parent()->BringToFront(*b);
            }
        });
    }
    auto list = box->GetChildAs<engine::ui::GList>("_List");
    list_ = list;
    if (list != nullptr) {
        // The box lives in its window, which outlives the list's items.
        FillLanguageList(*list, [this](int i) { Choose(i); });
    }
}

// The index must be one the list was filled with, as it is used unchecked on the names. The
// language is set before the box is locked, so the choice counts even when the components have
// gone.
void LanguageBox::Choose(int index) {
    core::LanguageSettings::Set(core::LanguageSettings::NameAt(index));
    auto box = box_.lock();
    if (box == nullptr) {
        return;
    }
    if (auto title = box->GetChild("title")) {
        title->SetText(std::string(core::LanguageSettings::DisplayNames()[static_cast<size_t>(index)]));
    }
    if (auto list = list_.lock()) {
        // Exactly one item ends up selected: with index 2 of four items, item 2 is switched on and
        // 0, 1 and 3 off.
        for (int i = 0; i < list->NumItems(); ++i) {
            if (auto item = std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(i))) {
                item->SetSelected(i == index);
            }
        }
    }
    if (auto s = switch_.lock()) {
        s->SetSelected(false);
    }
    // The page is set here directly, so closing the list does not rely on the switch reporting its
    // change.
    if (engine::ui::Controller* c = box->GetController("_ModelBox")) {
        c->SetSelectedIndex(kClosed);
    }
}

}  // namespace features
