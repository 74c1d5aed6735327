#pragma once

#include <cstdint>
#include <memory>

namespace engine::ui {
class GComponent;
}

namespace core {

// A screen the window manager keeps in its list.
class IWindow {
public:
    virtual ~IWindow() = default;
    // The component exists, is not disposed and is visible.
    virtual bool IsShown() const = 0;
    // The window's UI component; nullptr while closed.
    virtual std::shared_ptr<engine::ui::GComponent> Component() const = 0;
    virtual void RefreshCoin(int32_t coins) = 0;
    virtual void OnLanguageChanged() = 0;
};

}  // namespace core
