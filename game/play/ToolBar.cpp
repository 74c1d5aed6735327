/*
 * Drives the two tool buttons of the game window: each has a page for locked, none left or uses
 * left, a stock number and a free badge. Refresh derives all of this from the saved level, the
 * stock and the seen flags. A click on a locked tool is ignored; otherwise the back tool asks the
 * window for an undo, and the tip tool has it take tiles to the tray, then Refresh brings the
 * buttons up to date.
 */
#include "game/play/ToolBar.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Transition.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"

namespace game {
namespace {

// The badge keys live in the store itself, outside the preference cache.
int32_t ReadKey(const char* key) {
    const engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    // Without a store a key reads as 0, so the badge counts as not yet seen.
    return store != nullptr ? store->GetInt(key, 0) : 0;
}

void WriteKey(const char* key, int32_t value) {
    if (engine::IPrefStore* store = core::PlayerPrefsMgr::Store()) {
        store->SetInt(key, value);
    }
}

}  // namespace

ToolBar::ToolBar(Voxa3dGameWnd& window) : window_(window) {
    auto com = window.Component();
    Bind(tip_, com, kTipName);
    Bind(back_, com, kBackName);
    if (auto b = tip_.button.lock()) {
        tip_.click = b->OnClick().Add([this](engine::ui::EventContext&) { OnTipClick(); });
    }
    if (auto b = back_.button.lock()) {
        back_.click = b->OnClick().Add([this](engine::ui::EventContext&) { OnBackClick(); });
    }
    // Both flags are read before Refresh, which decides by them whether the badges show.
    tipFreeSeen_ = ReadKey(kTipFreeKey);
    backFreeSeen_ = ReadKey(kBackFreeKey);
    SetLabels();
    Refresh(false);
}

ToolBar::~ToolBar() {
    for (Button* b : {&tip_, &back_}) {
        if (auto button = b->button.lock()) {
            // The click handlers capture this, and the buttons are not owned here and may outlive
            // the tool bar, so the handlers must go with it.
            button->OnClick().Remove(b->click);
        }
    }
}

void ToolBar::Bind(Button& b, const std::shared_ptr<engine::ui::GComponent>& window, const char* name) {
    auto button = window != nullptr ? window->GetChildAs<engine::ui::GComponent>(name) : nullptr;
    if (button == nullptr) {
        // The weak pointers of this button stay empty. The other methods check for that, so the
        // window simply goes without the tool.
        engine::Log::Warning(std::string("ToolBar: the game window has no \"") + name + "\"");
        return;
    }
    b.button = button;
    b.free = button->GetChild(kFreeName);
}

void ToolBar::SetLabels() {
    const struct {
        const Button& b;
        const char* key;
    } labels[] = {{tip_, kTipLabelKey}, {back_, kBackLabelKey}};
    for (const auto& l : labels) {
        auto button = l.b.button.lock();
        if (button == nullptr) {
            continue;
        }
        if (auto label = button->GetChild("_Label")) {
            core::SetMText(*label, l.key);
        }
        if (auto free = std::dynamic_pointer_cast<engine::ui::GComponent>(l.b.free.lock())) {
            if (auto text = free->GetChild("title")) {
                core::SetMText(*text, kFreeLabelKey);
            }
        }
    }
}

engine::ui::Controller* ToolBar::Status(const Button& b) {
    auto button = b.button.lock();
    return button != nullptr ? button->GetController(kStatusName) : nullptr;
}

int32_t ToolBar::TipPage() const {
    const engine::ui::Controller* c = Status(tip_);
    // A missing button or controller reads as locked, so the tool's click does nothing and its
    // badge stays hidden.
    return c != nullptr ? c->SelectedIndex() : kLocked;
}

int32_t ToolBar::BackPage() const {
    const engine::ui::Controller* c = Status(back_);
    return c != nullptr ? c->SelectedIndex() : kLocked;
}

void ToolBar::Show(const Button& b, bool unlocked, int32_t stock, bool animate) {
    auto button = b.button.lock();
    engine::ui::Controller* status = Status(b);
    if (button == nullptr || status == nullptr) {
        return;
    }
    if (!unlocked) {
        status->SetSelectedIndex(kLocked);
        button->SetText("");
        return;
    }
    const int32_t page = stock == 0 ? kNoneLeft : kUsesLeft;
    // The old page is compared before the new one is selected, so transition and sound mark a
    // change of page only: with animate set, stock 0 to 3 plays them, while 3 to 2 stays on the
    // uses-left page and is silent.
    if (page != status->SelectedIndex() && animate) {
        if (engine::ui::Transition* show = button->GetTransition("show")) {
            show->Play();
        }
        core::MsgSender::PlayClipSound(kChangeSound);
    }
    status->SetSelectedIndex(page);
    button->SetText(std::to_string(stock));
}

void ToolBar::Refresh(bool animate) {
    const int32_t level = GameState::progress.level;
    for (const Button* b : {&tip_, &back_}) {
        if (auto button = b->button.lock()) {
            button->SetVisible(level != 1);
        }
    }
    Show(back_, level > kBackAfterLevel, GameState::progress.backs, animate);
    Show(tip_, level > kTipAfterLevel, GameState::progress.tips, animate);
    // The badges come after Show, because TipPage and BackPage read the page Show has just
    // selected.
    if (auto free = tip_.free.lock()) {
        free->SetVisible(tipFreeSeen_ == 0 && TipPage() > kLocked);
    }
    if (auto free = back_.free.lock()) {
        free->SetVisible(backFreeSeen_ == 0 && BackPage() > kLocked);
    }
}

void ToolBar::OnBackClick() {
    if (BackPage() == kLocked) {
        return;
    }
    window_.Undo();
    // Seen once the button has been pressed, whatever the undo did.
    backFreeSeen_ = 1;
    WriteKey(kBackFreeKey, 1);
    Refresh(false);
}

void ToolBar::UsedTip() {
    core::MsgSender::PlayClipSound(kTipSound);
    tipFreeSeen_ = 1;
    WriteKey(kTipFreeKey, 1);
    Refresh(false);
}

void ToolBar::OnTipClick() {
    SlotTray* tray = window_.Tray();
    BoardRoot* board = window_.Board();
    // The checks that can refuse a click, here and for room in the tray below, come before UseTip,
    // so a refused click costs no tip.
    if (TipPage() == kLocked || board == nullptr || tray == nullptr || board->IsEmpty() || tray->Locked()) {
        return;
    }
    // A kind found here needs just one more tile, so a single one is taken and the check for two
    // free places is skipped.
    const int32_t pair = tray->FindKind(true);
    if (pair != PVec::kNoKind) {
        if (!GameState::UseTip(1)) {
            window_.Controller().OpenClaimTips();
            return;
        }
        UsedTip();
        window_.TakeKindToTray(pair);
        return;
    }
    if (!tray->HasRoomForTwo()) {
        return;
    }
    int32_t kind = tray->FindKind(false);
    if (!GameState::UseTip(1)) {
        window_.Controller().OpenClaimTips();
        return;
    }
    UsedTip();
    // With a kind already in the tray, the two calls below add two tiles to it. With none to go
    // by, the board's first kind is used and this extra call makes it three.
    if (kind == PVec::kNoKind) {
        kind = board->FirstKind();
        window_.TakeKindToTray(kind);
    }
    window_.TakeKindToTray(kind);
    window_.TakeKindToTray(kind);
}

}  // namespace game
