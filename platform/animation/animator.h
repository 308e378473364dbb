// Animator: a state machine of named animation states that other code switches by name.
//
// States are registered with addState(). The first state registered is the one the animator is
// in until something is played (the entry state). The current state advances by the frame time
// in update(); a looping state counts on past 1 (the integer part is the number of completed
// loops, as 2D engines report it), a state that does not loop stops at 1.
// Names often come from a server: an unknown one is logged and ignored, leaving the state as it
// was.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace rot {

class Animator : public Component {
  public:
    // Called whenever the state is entered and after every advance, with the state's progress in
    // its current cycle (0..1). A way to set a sprite frame; may be empty.
    using FrameHook = std::function<void(Animator&, float cycleTime)>;

    // Registers a state, or replaces the one of the same name. A length that is not a positive
    // finite number becomes kMinLength (logged).
    void addState(std::string name, float lengthSeconds, bool loop = true, FrameHook onFrame = {});
    bool hasState(std::string_view name) const;

    // Switches to the state from its start, unless it already plays: then nothing changes.
    // Returns false for an unknown state.
    bool play(std::string_view name);
    // Switches to the state at once from its start (normalized time 0), also when it already
    // plays. Returns false for an unknown state.
    bool playFromStart(std::string_view name);

    // The current state's name; "" when no state is registered.
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return !name.empty() && currentState() == name; }
    // Time in the current state over its length (see above).
    float normalizedTime() const { return normalizedTime_; }
    // How many times a state was entered (play that changed state, or playFromStart).
    int stateEntries() const { return entries_; }

    static constexpr float kMinLength = 1.0f / 1000.0f;

  protected:
    void update() override;

  private:
    struct State {
        std::string name;
        float length = 1;
        bool loop = true;
        // Shared so that a call keeps it alive without copying it (a hook may replace its own
        // state, or add states and so move the list).
        std::shared_ptr<const FrameHook> onFrame;
    };
    const State* find(std::string_view name) const;
    bool enter(std::string_view name, bool restart);
    void callHook();

    std::vector<State> states_;
    int current_ = -1;
    float normalizedTime_ = 0;
    int entries_ = 0;
};

}  // namespace rot
