// The "toolkit" scene: every widget of the UI toolkit on one screen, two joysticks steering a
// body among colliders, and a ray cast drawn as a line; for a person to look at.
#pragma once

namespace rot {
class Engine;
}

namespace rot::app {

void registerToolkitScene(Engine& engine);

}  // namespace rot::app
