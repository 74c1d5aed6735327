/*
 * Fills the window's list through FillLanguageList and, on a click, stores the language and moves
 * the selection to the clicked item, leaving the window open.
 */
#include "features/settings/LanguageWnd.h"

#include "core/data/LanguageSettings.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "features/settings/LanguageBox.h"

namespace features {

void LanguageWnd::OnOpen() {
    auto com = Component();
    auto list = com != nullptr ? com->GetChildAs<engine::ui::GList>("_List") : nullptr;
    if (list == nullptr) {
        return;
    }
    // The callback ends up in the list's own renderer and item handlers; a strong pointer here
    // would make the list own itself.
    std::weak_ptr<engine::ui::GList> weak = list;
    FillLanguageList(*list, [weak](int index) {
        core::LanguageSettings::Set(core::LanguageSettings::NameAt(index));
        if (auto l = weak.lock()) {
            for (int i = 0; i < l->NumItems(); ++i) {
                if (auto item = std::dynamic_pointer_cast<engine::ui::GButton>(l->GetChildAt(i))) {
                    item->SetSelected(i == index);
                }
            }
        }
    });
}

void LanguageWnd::OnLanguageChanged() {
    SetTitle("语言！");
}

}  // namespace features
