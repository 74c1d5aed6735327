#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EventListener.h"

namespace engine::ui {

class GComponent;

// A named set of pages of a component. Changing the page moves the gears of the
// component's children and selects the radio buttons tied to the page.
class Controller {
public:
    Controller(GComponent* owner, std::string name, std::vector<std::string> pages);

    const std::string& Name() const { return name_; }
    GComponent* Owner() const { return owner_; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::string>& Pages() const { return pages_; }
    // "" for an index out of range.
    std::string PageName(int index) const;
    // -1 when there is no such page.
    int PageIndex(std::string_view name) const;

    // -1 only for a controller without pages.
    int SelectedIndex() const { return selected_; }
    int PreviousIndex() const { return previous_; }
    std::string SelectedPage() const { return PageName(selected_); }

    // Clamped to the pages; onChanged runs when the page really changes and notify is set.
    void SetSelectedIndex(int index, bool notify = true);
    void SetSelectedPage(std::string_view name, bool notify = true);

    // Runs after the page changed; the context's sender is the owner component.
    EventListener& OnChanged() { return onChanged_; }

private:
    GComponent* owner_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_;
    int previous_;
    EventListener onChanged_;
};

}  // namespace engine::ui
