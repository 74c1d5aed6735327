#pragma once

#include <string>
#include <string_view>

#include "engine/ui/GComponent.h"

namespace engine::ui {

// A button: a component whose "title" child shows its title and whose "icon" child
// shows its icon. A check button toggles its selected state on click, a radio
// button selects itself; either kind may be tied to a page of a controller of its
// parent (tabs). A "button" controller inside the button, when present, follows the
// state: "up", "down", "selected", "disabled" (pages it lacks are skipped).
class GButton : public GComponent {
public:
    enum class Mode { Common, Check, Radio };

    GButton();

    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);
    void SetText(std::string_view text) override { SetTitle(text); }
    std::string Text() const override { return title_; }
    void SetIcon(std::string_view url) override;
    std::string Icon() const override { return icon_; }

    Mode ButtonMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // Setting the state by code does not run onChanged; a click does.
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    bool Down() const { return down_; }

    // The parent's controller that a click moves to relatedPage, and whose page
    // selects this button (radio tabs). Empty for none.
    const std::string& RelatedController() const { return relatedController_; }
    void SetRelatedController(std::string controller, std::string page);
    void SyncWithController(const Controller& controller);

    void SetGrayed(bool grayed) override;

    // Runs the button's click as if it had been tapped: its own handling, then the
    // click bubbles up through its parents.
    void FireClick();

protected:
    void OnEvent(EventContext& context) override;

private:
    void UpdateState();
    int RelatedPageIndex(const Controller& c) const;

    std::string title_;
    std::string icon_;
    Mode mode_ = Mode::Common;
    bool selected_ = false;
    bool down_ = false;
    std::string relatedController_;
    std::string relatedPage_;
};

}  // namespace engine::ui
