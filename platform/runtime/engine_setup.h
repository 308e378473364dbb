// The one place that decides which engine systems exist and in which order they run; the program
// and the test harness both assemble their engines here, with real or test parts.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/net/socket_io_factory.h"
#include "platform/render/render_backend.h"

struct SDL_Window;

namespace rot {

class SettingsStore;
class UnixClock;
class RandomSource;

struct EngineParts {
    std::unique_ptr<gfx::RenderBackend> backend;  // window, offscreen or null
    std::unique_ptr<AudioBackend> audio;          // SDL or recording
    std::filesystem::path assetsRoot;             // holds sprites/ and sounds/
    SocketIoFactory::Maker sockets;               // makes the scenes' socket.io clients
    // Poll SDL for keys, pointers and window events; without it input comes only from inject*.
    bool sdlInput = false;
    SDL_Window* window = nullptr;  // the window whose size input reports
    // Services the caller owns; they must outlive the engine.
    SettingsStore* settings = nullptr;
    UnixClock* unixClock = nullptr;
    RandomSource* random = nullptr;
};

// Adds the systems in frame order and registers the services:
//   input (poll) -> UI (pointer routing, before the fixed steps) -> socket.io drain ->
//   audio -> physics (after each fixed step) -> drawing (world, then the UI canvases).
void assembleEngine(Engine& engine, EngineParts parts);

}  // namespace rot
