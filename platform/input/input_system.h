// The systems that feed Input at the start of every frame.
//
//   auto& in = engine.addSystem(std::make_unique<SdlInputSystem>(engine));  // a real window
//   auto& in = engine.addSystem(std::make_unique<InputSystem>(engine));     // headless, tests
//
// Both register their Input as the engine service Input (engine.service<Input>()), and must be
// added before the UI system so pointers are read before they are routed.
#pragma once

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/input/input.h"

namespace rot {

// Applies the injected events only: no device is read.
class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(Engine& engine);
    Input& input() { return input_; }
    void beginFrame(Engine&) override;

  protected:
    Input input_;
};

// Polls SDL's event queue at the start of each frame and turns keys, mouse, touches, wheel, text,
// window resizes, focus loss and SDL_QUIT into Input events. Needs SDL's video subsystem started.
// Touch positions are SDL's normalized finger positions times the window size.
class SdlInputSystem final : public InputSystem {
  public:
    // `window` (may be null) gives the starting window size.
    explicit SdlInputSystem(Engine& engine, SDL_Window* window = nullptr);
    void beginFrame(Engine&) override;

    // Feeds one SDL event to Input (queued for this or the next beginFrame).
    void handleEvent(const SDL_Event& event);
    // The Key of an SDL key code, Key::Unknown when it has none.
    static Key keyFromSdl(SDL_Keycode code);

  private:
    bool sdlTextInput_ = false;
};

}  // namespace rot
