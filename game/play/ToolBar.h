#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/EventListener.h"

namespace engine::ui {
class Controller;
class GComponent;
class GObject;
}  // namespace engine::ui

namespace game {

class Voxa3dGameWnd;

// The two tool buttons under the tray: undo sends the rightmost tray tile back to the
// board, the hint brings tiles of one kind from the board until a triple is complete.
// Each shows its stock, turns grey while locked (the hint from level 2, undo from
// level 4) and wears a "free" badge until it is first used. An empty stock asks the
// game controller for the purchase window.
class ToolBar {
public:
    static constexpr const char* kTipName = "_TipBtn";
    static constexpr const char* kBackName = "_BackBtn";
    static constexpr const char* kFreeName = "_FreeBtn";
    static constexpr const char* kStatusName = "_Status";
    static constexpr const char* kTipFreeKey = "_TipFreeBtn";
    static constexpr const char* kBackFreeKey = "_BackFreeBtn";
    static constexpr const char* kTipLabelKey = "提示";
    static constexpr const char* kBackLabelKey = "撤回";
    static constexpr const char* kFreeLabelKey = "免费[大]";
    static constexpr const char* kTipSound = "3DTRX_提示";
    static constexpr const char* kChangeSound = "通用-成就1";
    // Pages of "_Status".
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kUsesLeft = 1;
    static constexpr int32_t kNoneLeft = 2;
    // The tools work above these levels.
    static constexpr int32_t kTipAfterLevel = 1;
    static constexpr int32_t kBackAfterLevel = 3;

    explicit ToolBar(Voxa3dGameWnd& window);
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    // The buttons' pages and counts; animate plays a changed button's "show" with a sound.
    void Refresh(bool animate);
    void OnBackClick();
    void OnTipClick();
    // The words on the buttons, in the language shown.
    void SetLabels();

    int32_t TipPage() const;
    int32_t BackPage() const;
    bool TipFreeSeen() const { return tipFreeSeen_ != 0; }
    bool BackFreeSeen() const { return backFreeSeen_ != 0; }

private:
    struct Button {
        std::weak_ptr<engine::ui::GComponent> button;
        std::weak_ptr<engine::ui::GObject> free;
        engine::ui::EventListener::Id click = 0;
    };
    static engine::ui::Controller* Status(const Button& b);
    static void Bind(Button& b, const std::shared_ptr<engine::ui::GComponent>& window, const char* name);
    // One button's part of Refresh.
    static void Show(const Button& b, bool unlocked, int32_t stock, bool animate);
    void UsedTip();

    Voxa3dGameWnd& window_;
    Button tip_;
    Button back_;
    int32_t tipFreeSeen_ = 0;
    int32_t backFreeSeen_ = 0;
};

}  // namespace game
