#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class GObject;

enum class EventType {
    TouchBegin,
    TouchMove,
    TouchEnd,
    Click,
    DragStart,
    DragMove,
    DragEnd,
    // A button's selected state or a controller's page changed through input.
    Changed,
    // A list's item was clicked; data is the item.
    ClickItem,
};

// What a listener receives. Pointer events bubble from the object under the finger
// (the initiator) up to the root: chain holds that path, initiator first, root last.
class EventContext {
public:
    EventType type = EventType::Click;
    // The object whose listener runs now.
    GObject* sender = nullptr;
    // The object the event started at (the hit object for pointer events).
    GObject* initiator = nullptr;
    // Pointer position in UI root coordinates, and in window pixels (y down).
    glm::vec2 position{0.0f};
    glm::vec2 screenPosition{0.0f};
    // For ClickItem: the item; otherwise nullptr.
    GObject* data = nullptr;
    std::vector<std::shared_ptr<GObject>> chain;

    size_t ChainLength() const { return chain.size(); }
    // How many objects the event has passed from the initiator up to and including
    // receiver; 0 when receiver is not on the chain. A click on a window's button,
    // seen from the window container, counts the button, the window and the container.
    size_t ChainLengthTo(const GObject* receiver) const;

    // Stops the bubbling after the current object's listeners.
    void StopPropagation() { stopped_ = true; }
    bool IsPropagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace engine::ui
