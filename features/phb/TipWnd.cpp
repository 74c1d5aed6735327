/*
 * Fills the banner with an overtaken rank and plays its "show" transition, whose end closes the
 * window.
 */
#include "features/phb/TipWnd.h"

#include "core/ui/MText.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Transition.h"

namespace features {

void TipWnd::ShowScoreTip(int32_t rank) {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto tips = com->GetChildAs<engine::ui::GComponent>("tips")) {
        if (auto* model = tips->GetController("Model")) {
            model->SetSelectedIndex(1);
        }
        if (auto* lv = tips->GetController("lv")) {
            lv->SetSelectedIndex(0);
        }
        // The rank takes the place of {0}: a rank of 12 gives "超越第12名" in the key's own language.
        core::MTextFormat(*tips, "超越第{0}名", rank);
    }
    if (engine::ui::Transition* show = com->GetTransition("show")) {
        std::weak_ptr<engine::ui::GComponent> weak = com;
        // The banner goes by itself; a tip shown again meanwhile starts the show over.
        show->Stop(false, false);
        show->Play([this, weak] {
            // The component is checked before Close(), since the transition may end after it has
            // been disposed of.
            if (auto c = weak.lock(); c != nullptr && !c->IsDisposed()) {
                Close();
            }
        });
    }
}

}  // namespace features
