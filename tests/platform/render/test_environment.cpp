// Every render test runs without a display: SDL's dummy video driver, set before any test.
#include <cstdlib>

namespace {
const bool kDummyVideo = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
