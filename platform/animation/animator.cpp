/*
 * Keeps a list of named states and a clock for the current one, and reports progress through each
 * state's hook. Both play calls go through enter(), which resets the clock; update() then advances
 * it each frame, and both end in callHook(). The current state is held as an index, so it survives
 * growth of the list.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {
namespace {

// Names may come from a server; keep log lines short.
std::string shown(std::string_view name) {
    constexpr size_t kMax = 64;
    return name.size() <= kMax ? std::string(name) : std::string(name.substr(0, kMax)) + "...";
}

// Turns an empty hook into a null pointer, so callHook() needs only one test.
std::shared_ptr<const Animator::FrameHook> sharedHook(Animator::FrameHook hook) {
    if (!hook) return nullptr;
    return std::make_shared<const Animator::FrameHook>(std::move(hook));
}

}  // namespace

void Animator::addState(std::string name, float lengthSeconds, bool loop, FrameHook onFrame) {
    // Written as a negated condition so that NaN is caught too; std::max below would let it
    // through. Positive lengths under the minimum are raised without a log line, and update() can
    // divide by the length.
    if (!(std::isfinite(lengthSeconds) && lengthSeconds > 0)) {
        log::warning("Animator: state \"" + shown(name) + "\" has a bad length; using the minimum");
        lengthSeconds = kMinLength;
    }
    lengthSeconds = std::max(lengthSeconds, kMinLength);
    for (State& s : states_) {
        if (s.name == name) {
            // Replacing a state keeps its index and, if it is current, the running clock; the new
            // hook is first called on the next update or entry.
            s.length = lengthSeconds;
            s.loop = loop;
            s.onFrame = sharedHook(std::move(onFrame));
            return;
        }
    }
    states_.push_back({std::move(name), lengthSeconds, loop, sharedHook(std::move(onFrame))});
    // The entry state becomes current without a hook call or a counted entry. Calling play() with
    // its name then changes nothing, while playFromStart() does enter it.
    if (current_ < 0) current_ = 0;
}

const Animator::State* Animator::find(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(std::string_view name) const {
    return find(name) != nullptr;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

bool Animator::enter(std::string_view name, bool restart) {
    const State* s = find(name);
    if (!s) {
        log::warning("Animator: no state \"" + shown(name) + "\"");
        return false;
    }
    const int index = static_cast<int>(s - states_.data());
    if (!restart && index == current_) return true;
    current_ = index;
    // Index and clock are set before the hook runs, so a hook that asks for the current state sees
    // the new one, and may itself switch again.
    normalizedTime_ = 0;
    ++entries_;
    callHook();
    return true;
}

bool Animator::play(std::string_view name) {
    return enter(name, false);
}

bool Animator::playFromStart(std::string_view name) {
    return enter(name, true);
}

void Animator::update() {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    const float dt = engine().deltaTime();
    if (!(std::isfinite(dt) && dt > 0)) return;
    // Progress is in state lengths: 0.1 s in a state of 0.5 s adds 0.2. A finished state that
    // doesn't loop stays at 1 and its hook is still called each frame.
    normalizedTime_ += dt / s.length;
    if (!s.loop && normalizedTime_ > 1) normalizedTime_ = 1;
    // Keep the count of loops in a range where a float still moves.
    if (normalizedTime_ > 1.0e6f) normalizedTime_ = std::fmod(normalizedTime_, 1.0f);
    callHook();
}

void Animator::callHook() {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    if (!s.onFrame) return;
    // The local pointer keeps the hook alive if it replaces its own state. The reference s may
    // dangle once the hook adds states, so it isn't used after the call.
    const std::shared_ptr<const FrameHook> hook = s.onFrame;
    // A looping 2.25 becomes 0.25. Without looping the value is passed as it is, since taking the
    // fraction would turn the final 1 into 0.
    const float cycle = s.loop ? normalizedTime_ - std::floor(normalizedTime_) : normalizedTime_;
    (*hook)(*this, cycle);
}

}  // namespace rot
