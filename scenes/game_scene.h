// The game scene "scene11" assembled: its camera, the controller and one module per subsystem
// piece, in the order their handlers and steps run.
#pragma once

namespace rot {
class Engine;
}

namespace rot::scenes {

inline constexpr const char* kGameSceneName = "scene11";

// Registers the scene builder "scene11". The controller finds its services on the engine: the
// settings store, the Unix clock, the socket factory, audio and, when the program provides one,
// BuildSettings (else the built-in defaults).
void registerGameScene(Engine& engine);

// Builds the scene's objects into the current scene (what the registered builder runs).
void buildGameScene(Engine& engine);

}  // namespace rot::scenes
