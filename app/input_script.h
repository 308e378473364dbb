// A test tool: a script of player actions that the program plays through the real event system.
//
// One action per line, "#" starts a comment; each waits for its time (seconds since the program
// started) and then for its condition:
//   2.5 click NAME       pointer down and up on the centre of the active UI object NAME, once it
//                        exists (end-to-end tests tap buttons this way)
//   3 drag FROM TO [S]   pointer down on FROM's centre, moves towards TO's centre over S seconds
//                        (0.5 when not given), one each frame, then up on TO
// An object may be named NAME/k: child k (from 0) of the active object NAME, and so on for each
// further "/k" or "/name" (NAME/3/icon).
//   3 key W down|up      a key press or release
//   3 text hello         typed text
//   3 pointer down 340 510
//                        a touch (finger 1) goes down, moves ("move") or goes up ("up") at a
//                        window pixel, x right and y down (taps on the world go through it)
//   3 pointer down at NAME [DX DY]
//                        the same at the centre of the active UI object NAME, DX DY pixels off
//                        (waits for the object like click)
//   3 pointer move world X Y
//                        the same at the window pixel of a world point, through the main camera
//   4 shot FILE          a screenshot of the next frame
//   9 quit               ends the program
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace rot {
class GameObject;
class Input;
}  // namespace rot

namespace rot::app {

struct ScriptAction {
    double at = 0;
    std::string verb;  // click, drag, key, text, pointer, shot, quit
    std::string arg;
    std::string arg2;
};

// Parses a script; returns an error text for the first bad line.
std::optional<std::string> parseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out);

// The object a script names: NAME, or NAME followed by "/k" (child k) or "/name" steps; nullptr
// when any step is missing.
GameObject* findScriptTarget(const Engine& engine, const std::string& path);

class InputScriptSystem final : public EngineSystem {
  public:
    explicit InputScriptSystem(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
    void beginFrame(Engine& engine) override;
    bool quitRequested() const { return quit_; }

  private:
    // A drag under way: the pointer went down at `from` and goes to `to`.
    struct Drag {
        Vec2 from, to;
        double start = 0, seconds = 0;
        bool arrived = false;
    };
    // Moves the drag on; false once it has ended.
    bool stepDrag(Engine& engine, Input& input);
    bool startDrag(Engine& engine, Input& input, const ScriptAction& a);

    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    std::optional<Drag> drag_;
    bool quit_ = false;
};

}  // namespace rot::app
