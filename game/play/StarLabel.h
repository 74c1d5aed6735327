#pragma once

#include <cstdint>
#include <memory>

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

namespace game {

// The star counter's number, "_StarLabel": the stars of the level that have arrived.
class StarLabel {
public:
    static constexpr const char* kName = "_StarLabel";

    explicit StarLabel(const std::shared_ptr<engine::ui::GComponent>& window);

    void Reset() { Set(0); }
    void Set(int32_t n);
    int32_t Shown() const { return shown_; }

private:
    std::weak_ptr<engine::ui::GObject> label_;
    int32_t shown_ = 0;
};

}  // namespace game
