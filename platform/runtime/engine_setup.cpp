/*
 * Wires an engine from its parts: the services that were given are registered first, then the
 * systems are added in a fixed order, and finally the UI is linked to the renderer for its screen
 * size, font metrics and overlay drawing.
 */
#include "platform/runtime/engine_setup.h"

#include "platform/audio/audio.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/draw/render_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_system.h"

namespace rot {

void assembleEngine(Engine& engine, EngineParts parts) {
    if (parts.settings) engine.provide(*parts.settings);
    if (parts.unixClock) engine.provide(*parts.unixClock);
    if (parts.random) engine.provide(*parts.random);

    InputSystem& input =
        parts.sdlInput ? engine.addSystem(std::make_unique<SdlInputSystem>(engine, parts.window))
                       : engine.addSystem(std::make_unique<InputSystem>(engine));
    // Must come before the backend is moved into RenderSystem below, which leaves parts.backend
    // null.
    input.input().injectWindowSize(parts.backend->width(), parts.backend->height());
    ui::UiSystem& uiSystem = engine.addSystem(std::make_unique<ui::UiSystem>(engine));
    engine.addSystem(std::make_unique<SocketIoFactory>(std::move(parts.sockets)));
    engine.addSystem(std::make_unique<Audio>(std::move(parts.audio)));
    engine.addSystem(std::make_unique<PhysicsSystem>());
    RenderSystem& render = engine.addSystem(
        std::make_unique<RenderSystem>(std::move(parts.backend), parts.assetsRoot));
    // Asks render for the size, since parts.backend was emptied by the move.
    uiSystem.setScreenSize(render.backend().width(), render.backend().height());
    uiSystem.setFontMetrics(&render.fonts());
    // The capture refers to the UiSystem itself, not to this local name, so that system must stay
    // alive while the overlay can be called.
    render.setOverlay([&uiSystem](gfx::RenderBackend& b, gfx::SpriteLibrary& s,
                                  gfx::TextRenderer& t) { uiSystem.drawInto(b, s, t); });
}

}  // namespace rot
