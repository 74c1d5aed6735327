#pragma once

#include <functional>
#include <memory>

namespace engine::ui {
class GButton;
class GComponent;
class GList;
}  // namespace engine::ui

namespace features {

// The language drop-down of the settings window, built on its "_ComBox": "title"
// shows the current language; "_SwitchBtn" opens and closes the list (controller
// "_ModelBox", page 1 open, 0 closed); "_List" has one item per language in its own
// script, the current one selected. Choosing one sets the language, shows its name
// and closes the list.
class LanguageBox {
public:
    explicit LanguageBox(const std::shared_ptr<engine::ui::GComponent>& box);

private:
    void Choose(int index);

    std::weak_ptr<engine::ui::GComponent> box_;
    std::weak_ptr<engine::ui::GButton> switch_;
    std::weak_ptr<engine::ui::GList> list_;
};

// Fills a list with one button per language, titled with its display name and
// selected when it is the current language; a click on item i calls chosen(i).
void FillLanguageList(engine::ui::GList& list, std::function<void(int)> chosen);

}  // namespace features
