// The one place that decides which engine systems exist and in which order they run; the program
// and the test harness both assemble their engines here, with real or test parts.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/net/socket_io_factory.h"
#include "platform/render/render_backend.h"

namespace rot {

class SettingsStore;
class UnixClock;
class RandomSource;

struct EngineParts {
    std::unique_ptr<gfx::RenderBackend> backend;  // window, offscreen or null
    std::filesystem::path assetsRoot;             // holds sprites/ and sounds/
    SocketIoFactory::Maker sockets;               // makes the scenes' socket.io clients
    // Services the caller owns; they must outlive the engine.
    SettingsStore* settings = nullptr;
    UnixClock* unixClock = nullptr;
    RandomSource* random = nullptr;
};

// Adds the systems in frame order (input, UI pointer routing, network drain, physics, drawing)
// and registers the services.
void assembleEngine(Engine& engine, EngineParts parts);

}  // namespace rot
