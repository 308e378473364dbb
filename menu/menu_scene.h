// The menu scene "Lobby": its panels and the controller object (tag "TestSocket").
#pragma once

#include <string_view>

namespace rot {
class Engine;
}

namespace rot::menu {

inline constexpr std::string_view kMenuSceneName = "Lobby";
inline constexpr std::string_view kControllerTag = "TestSocket";

// Builds the scene's objects into the engine (what the scene builder runs).
void buildMenuScene(Engine& engine);

}  // namespace rot::menu

namespace rot {
// Registers the scene builder "Lobby".
void registerMenuScene(Engine& engine);
}  // namespace rot

namespace rot::menu {
using rot::registerMenuScene;
}  // namespace rot::menu
