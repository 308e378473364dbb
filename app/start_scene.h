// The small built-in scene the program shows when asked for no other.
#pragma once

namespace rot {
class Engine;
}

namespace rot::app {

// Registers the scene "start": a camera, a few sprites and English and Russian world text.
void registerStartScene(Engine& engine);

}  // namespace rot::app
