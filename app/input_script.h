// A test tool: a script of player actions that the program plays through the real event system.
//
// One action per line, "#" starts a comment; each waits for its time (seconds since the program
// started) and then for its condition:
//   2.5 click NAME       pointer down and up on the centre of the active UI object NAME, once it
//                        exists (end-to-end tests tap buttons this way)
//   3 key W down|up      a key press or release
//   3 text hello         typed text
//   3 pointer down 340 510
//                        a touch (finger 1) goes down, moves ("move") or goes up ("up") at a
//                        window pixel, x right and y down (taps on the world go through it)
//   4 shot FILE          a screenshot of the next frame
//   9 quit               ends the program
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace rot::app {

struct ScriptAction {
    double at = 0;
    std::string verb;  // click, key, text, pointer, shot, quit
    std::string arg;
    std::string arg2;
};

// Parses a script; returns an error text for the first bad line.
std::optional<std::string> parseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out);

class InputScriptSystem final : public EngineSystem {
  public:
    explicit InputScriptSystem(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
    void beginFrame(Engine& engine) override;
    bool quitRequested() const { return quit_; }

  private:
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    bool quit_ = false;
};

}  // namespace rot::app
