#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>

#include <glm/vec2.hpp>

#include "core/bus/IPoolable.h"
#include "engine/time/ScopedTimer.h"

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

namespace services {

// A text that pops up: it scales in, drifts 70 units up (or down) while it fades,
// waits its hold time and goes back to the pool.
class PopTxt : public core::PoolFlag {
public:
    static constexpr float kDrift = 70.0f;

    // Style 1, 2 and 3 show the text in "title1" to "title3", any other in "title4".
    // The pop that plays (valid until it goes back), or nullptr without the label.
    static PopTxt* Pop(glm::vec2 pos, std::string_view text, float holdTime, int32_t style,
                       engine::ui::GComponent& parent, bool moveUp);

    // Puts the label on com at pos and starts its motion. Without the label (a
    // missing package item) the object goes straight back to the pool: false.
    bool Init(glm::vec2 pos, engine::ui::GComponent& com, float time, bool moveUp);

    std::type_index PoolType() const override { return typeid(PopTxt); }
    // Takes the label off its parent, parks it off screen and empties its texts; a
    // wait still pending from this use is dropped.
    void Reset() override;

    engine::ui::GComponent* Label() const { return label_.get(); }
    engine::ui::GObject* Field(int32_t style) const;
    float HoldTime() const { return holdTime; }

private:
    bool EnsureLabel();

    std::shared_ptr<engine::ui::GComponent> label_;
    std::array<std::shared_ptr<engine::ui::GObject>, 4> titles_;
    float holdTime = 0.0f;  // NOLINT(readability-identifier-naming): the name the game gives it
    bool triedCreate_ = false;
    // The hold before going back to the pool; it dies with this object and with the label.
    engine::ScopedTimer hold_;
    // Expires with this object, so the fade's completion of a freed pop does nothing.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace services
