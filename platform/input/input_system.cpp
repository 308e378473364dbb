/*
 * Translates SDL events into Input's injected events and then starts Input's frame. The base class
 * only applies what was injected by hand; the SDL class first drains SDL's queue through
 * handleEvent(), then calls the base beginFrame(), so both share one path. Text entry goes the
 * other way: the flag in Input is copied to SDL at the start of the frame.
 */
#include "platform/input/input_system.h"

namespace rot {

InputSystem::InputSystem(Engine& engine) {
    engine.provide(input_);
}

void InputSystem::beginFrame(Engine&) {
    input_.beginFrame();
}

SdlInputSystem::SdlInputSystem(Engine& engine, SDL_Window* window) : InputSystem(engine) {
    // The size is only queued here, so Input keeps its default size until the first beginFrame().
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        input_.injectWindowSize(w, h);
    }
}

Key SdlInputSystem::keyFromSdl(SDL_Keycode code) {
    // SDL's letter codes run in sequence from a to z, and Key must list its letters in the same
    // unbroken order: SDLK_d is 3 past SDLK_a and so gives Key::D. The digits below rely on the
    // same rule.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        default:
            return Key::Unknown;
    }
}

void SdlInputSystem::handleEvent(const SDL_Event& e) {
    // Finger positions are fractions of the window, so 0.5 at a width of 1280 becomes pixel 640.
    // The size is the one applied by the last beginFrame().
    const float w = static_cast<float>(input_.windowWidth());
    const float h = static_cast<float>(input_.windowHeight());
    switch (e.type) {
        case SDL_QUIT:
            input_.injectQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped; a held key is one press until its release.
            if (e.key.repeat) break;
            input_.injectKey(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input_.injectText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event, marked with this id. The finger cases
            // already handle it, so letting it through would count the touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input_.injectPointerDown(kMousePointerId, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input_.injectPointerUp(kMousePointerId, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.injectPointerMove(kMousePointerId, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes negated; multiplying by -1 gives readers one sign
            // convention.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.injectWheel(float(e.wheel.x) * flip, float(e.wheel.y) * flip);
            break;
        }
        case SDL_FINGERDOWN:
            input_.injectPointerDown(int(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            input_.injectPointerMove(int(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            input_.injectPointerUp(int(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                input_.injectWindowSize(e.window.data1, e.window.data2);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input_.injectCancelAllPointers();
            break;
        default:
            break;
    }
}

void SdlInputSystem::beginFrame(Engine& engine) {
    // sdlTextInput_ holds what SDL was last told, so SDL is called only when the flag changes.
    if (input_.textInputActive() != sdlTextInput_) {
        sdlTextInput_ = input_.textInputActive();
        if (sdlTextInput_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    // Must follow the polling loop: it applies the queue, and run earlier it would leave this
    // frame's events for the next one.
    InputSystem::beginFrame(engine);
}

}  // namespace rot
