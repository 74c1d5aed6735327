/*
 * Empties SDL's event queue in one call and splits it two ways: left-button and key events go into
 * Input's queues, window and quit events into the returned result. Run it before Input::BeginFrame
 * if the events are to count in the same frame; otherwise they wait for the next one.
 */
#include "engine/input/SdlEvents.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

SdlPumpResult PumpSdlEvents() {
    SdlPumpResult r;
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        switch (ev.type) {
            case SDL_QUIT:
                r.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    Input::Push(PointerEvent{
                        PointerEvent::Type::Down,
                        glm::vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    Input::Push(PointerEvent{
                        PointerEvent::Type::Up,
                        glm::vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                // The state mask holds the buttons pressed during the motion, so hovering queues
                // nothing and Input's position stays where the last press, drag or release put it.
                if ((ev.motion.state & SDL_BUTTON_LMASK) != 0) {
                    Input::Push(PointerEvent{
                        PointerEvent::Type::Move,
                        glm::vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))});
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = ev.type == SDL_KEYDOWN;
                // Auto-repeat sends further down events while a key is held. The break leaves only
                // the switch, so polling goes on.
                if (ev.key.repeat != 0) {
                    break;
                }
                // The phone's back key arrives as SDLK_AC_BACK and shares Escape's slot.
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                    Input::PushKey(KeyCode::Escape, down);
                } else if (ev.key.keysym.sym == SDLK_F11) {
                    Input::PushKey(KeyCode::F11, down);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    r.focusChanged = true;
                    // Later events overwrite earlier ones: focus lost and then gained in one pump
                    // reports true, and of several resizes only the last size is kept.
                    r.hasFocus = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    r.resized = true;
                    r.width = ev.window.data1;
                    r.height = ev.window.data2;
                }
                break;
            default:
                break;
        }
    }
    return r;
}

}  // namespace engine
