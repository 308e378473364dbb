#include "platform/runtime/engine_setup.h"

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/draw/render_system.h"
#include "platform/settings/settings_store.h"

namespace rot {

void assembleEngine(Engine& engine, EngineParts parts) {
    if (parts.settings) engine.provide(*parts.settings);
    if (parts.unixClock) engine.provide(*parts.unixClock);
    if (parts.random) engine.provide(*parts.random);

    engine.addSystem(std::make_unique<SocketIoFactory>(std::move(parts.sockets)));
    RenderSystem& render = engine.addSystem(
        std::make_unique<RenderSystem>(std::move(parts.backend), parts.assetsRoot));
    (void)render;
}

}  // namespace rot
