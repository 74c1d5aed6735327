/*
 * Collects pointer and key events in queues and turns them into one frame's state when BeginFrame
 * runs. Pushed events stay invisible to the getters until then, so queries made within a frame
 * agree with each other. The state lives in one static InputState, built on first use.
 */
#include "engine/input/Input.h"

#include <array>
#include <cstddef>

#include "engine/app/ResetRegistry.h"

namespace engine {
namespace {

constexpr size_t kKeyCount = 2;

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct InputState {
    std::vector<PointerEvent> queue;
    std::vector<PointerEvent> frame;
    std::vector<KeyEvent> keyQueue;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> wentDown{};
    glm::vec2 position{0.0f};
    bool down = false;
    bool touchedThisFrame = false;
    bool multiTouch = true;
};

InputState& S() {
    static InputState state;
    return state;
}

// A value outside the two known keys falls back to slot 0, Escape's, which keeps the array
// accesses in range.
size_t Index(KeyCode key) {
    return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0;
}

}  // namespace

void Input::Push(const PointerEvent& e) {
    S().queue.push_back(e);
}

void Input::PushKey(KeyCode key, bool down) {
    S().keyQueue.push_back(KeyEvent{key, down});
}

void Input::BeginFrame() {
    InputState& s = S();
    s.frame.clear();
    // The emptied frame vector becomes the new queue, and the list that FrameEvents returns stays
    // unchanged until the next BeginFrame.
    s.frame.swap(s.queue);
    s.touchedThisFrame = false;
    for (const PointerEvent& e : s.frame) {
        s.position = e.position;
        if (e.type == PointerEvent::Type::Down) {
            s.down = true;
            // A press and release within one frame leave down false; this flag still makes
            // TouchCount return 1 for that frame.
            s.touchedThisFrame = true;
        } else if (e.type == PointerEvent::Type::Up) {
            s.down = false;
            s.touchedThisFrame = true;
        }
    }
    s.wentDown.fill(false);
    for (const KeyEvent& k : s.keyQueue) {
        size_t i = Index(k.key);
        // Only a change from up to down counts, so a second down for a held key sets nothing. Down
        // and then up in one frame gives wentDown true and held false.
        if (k.down && !s.held[i]) {
            s.wentDown[i] = true;
        }
        s.held[i] = k.down;
    }
    s.keyQueue.clear();
}

const std::vector<PointerEvent>& Input::FrameEvents() {
    return S().frame;
}

int Input::TouchCount() {
    return S().down || S().touchedThisFrame ? 1 : 0;
}

glm::vec2 Input::PointerPosition() {
    return S().position;
}

bool Input::PointerDown() {
    return S().down;
}

bool Input::MultiTouchEnabled() {
    return S().multiTouch;
}

void Input::SetMultiTouchEnabled(bool on) {
    S().multiTouch = on;
}

bool Input::GetKeyDown(KeyCode key) {
    return S().wentDown[Index(key)];
}

bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)];
}

void Input::ResetForTests() {
    S() = InputState{};
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::Input", &Input::ResetForTests};
}  // namespace

}  // namespace engine
