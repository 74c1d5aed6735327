#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Transition.h"

namespace engine::ui {
class GObject;
}

namespace core {

// The properties that a transition's keyframes set (position, scale, alpha,
// rotation, size, visibility, controller page), as they stand on its targets when
// taken. Restore puts them back: a window whose exit is cancelled half-way looks
// again as it did before the exit, also where its entry animates something else.
class TransitionSnapshot {
public:
    void Take(const engine::ui::Transition& transition);
    // Puts back every saved property on the targets that are still alive; the snapshot is then empty.
    void Restore();
    void Clear() { saved_.clear(); }
    bool Empty() const { return saved_.empty(); }

private:
    struct Saved {
        std::weak_ptr<engine::ui::GObject> target;
        engine::ui::TransitionItem::Type type;
        std::string controller;
        glm::vec4 value{0.0f};
        int page = 0;
    };

    std::vector<Saved> saved_;
};

}  // namespace core
