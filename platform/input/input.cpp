/*
 * Collects injected events in queue_ and turns them into one frame's state when beginFrame() runs.
 * That call first clears what belonged to the last frame, then replays the queue in order, with
 * applyPointer() deciding which pointer events count. Queries read only the resulting state, so an
 * injected event stays invisible until the next beginFrame().
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace rot {

namespace {
// Out-of-range keys share slot 0 with Key::Unknown. beginFrame() never writes that slot, so
// queries for such keys answer false.
size_t keyIndex(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}
float finiteOr0(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

bool Input::keyHeld(Key key) const {
    return held_[keyIndex(key)];
}
bool Input::keyPressed(Key key) const {
    return pressed_[keyIndex(key)];
}
bool Input::keyReleased(Key key) const {
    return released_[keyIndex(key)];
}

// The result points into pointers_. Don't keep it past the next beginFrame(), which erases and
// adds entries.
const PointerState* Input::pointer(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::injectKey(Key key, bool down) {
    Queued q{Queued::Kind::Key};
    q.key = key;
    q.down = down;
    queue_.push_back(std::move(q));
}

// On a key that is already held, the press changes nothing and the frame shows only a release.
void Input::injectKeyTap(Key key) {
    injectKey(key, true);
    injectKey(key, false);
}

void Input::injectPointerDown(int id, float x, float y) {
    Queued q{Queued::Kind::Pointer};
    q.pointer = {PointerEventType::Down, id, {finiteOr0(x), finiteOr0(y)}};
    queue_.push_back(std::move(q));
}

void Input::injectPointerMove(int id, float x, float y) {
    Queued q{Queued::Kind::Pointer};
    q.pointer = {PointerEventType::Move, id, {finiteOr0(x), finiteOr0(y)}};
    queue_.push_back(std::move(q));
}

void Input::injectPointerUp(int id, float x, float y) {
    Queued q{Queued::Kind::Pointer};
    q.pointer = {PointerEventType::Up, id, {finiteOr0(x), finiteOr0(y)}};
    queue_.push_back(std::move(q));
}

void Input::injectPointerCancel(int id) {
    Queued q{Queued::Kind::Pointer};
    q.pointer = {PointerEventType::Cancel, id, {}};
    queue_.push_back(std::move(q));
}

void Input::injectCancelAllPointers() {
    queue_.push_back(Queued{Queued::Kind::CancelAll});
}

void Input::injectWheel(float dx, float dy) {
    Queued q{Queued::Kind::Wheel};
    q.v = {finiteOr0(dx), finiteOr0(dy)};
    queue_.push_back(std::move(q));
}

void Input::injectText(std::string_view utf8) {
    Queued q{Queued::Kind::Text};
    q.text = std::string(utf8);
    queue_.push_back(std::move(q));
}

void Input::injectQuit() {
    queue_.push_back(Queued{Queued::Kind::Quit});
}

void Input::injectWindowSize(int w, int h) {
    Queued q{Queued::Kind::Size};
    q.w = std::max(1, w);
    q.h = std::max(1, h);
    queue_.push_back(std::move(q));
}

// Adding an entry may move the vector's storage, so pointers and references into pointers_ taken
// before this call must not be used after it.
PointerState& Input::state(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(PointerState{id});
    return pointers_.back();
}

// Checks the event against the pointer's current state and may rewrite it before recording it. The
// early returns leave both the state and events_ untouched, so readers of events_ see no release
// without a press.
void Input::applyPointer(const PointerInput& in) {
    PointerInput p = in;
    const PointerState* known = pointer(p.id);
    switch (p.type) {
        case PointerEventType::Down: {
            PointerState& s = state(p.id);
            // The event is recorded as a Move too, so readers get one Down per press.
            if (s.held) {  // a second press without a release: treat as a move
                p.type = PointerEventType::Move;
            } else {
                s.held = true;
                s.pressedThisFrame = true;
            }
            s.position = p.position;
            break;
        }
        case PointerEventType::Move: {
            // A touch that is not held has nothing to move.
            if (p.id != kMousePointerId && (!known || !known->held)) return;
            state(p.id).position = p.position;
            break;
        }
        case PointerEventType::Up:
        case PointerEventType::Cancel: {
            if (!known || !known->held) return;  // nothing to release
            PointerState& s = state(p.id);
            // A cancel is injected without a position, so the last known one is filled in before
            // the event is recorded and mouse_ is updated.
            if (p.type == PointerEventType::Cancel) p.position = s.position;
            s.held = false;
            s.releasedThisFrame = true;
            s.position = p.position;
            break;
        }
    }
    if (p.id == kMousePointerId) mouse_ = p.position;
    events_.push_back(p);
}

void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    events_.clear();
    wheel_ = {};
    text_.clear();
    // Touches released last frame are gone now; the mouse stays known.
    std::erase_if(pointers_,
                  [](const PointerState& p) { return p.id != kMousePointerId && !p.held; });
    for (PointerState& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;

    std::vector<Queued> queue;
    queue.swap(queue_);
    for (Queued& q : queue) {
        switch (q.kind) {
            case Queued::Kind::Key: {
                const size_t i = keyIndex(q.key);
                if (i == 0) break;
                // Only a change counts as a press or release; a second down on a held key sets
                // nothing. Down, up, down on a free key leaves pressed, released and held all
                // true.
                if (q.down && !held_[i]) pressed_[i] = true;
                if (!q.down && held_[i]) released_[i] = true;
                held_[i] = q.down;
                break;
            }
            case Queued::Kind::Pointer:
                applyPointer(q.pointer);
                break;
            case Queued::Kind::Wheel:
                wheel_ = wheel_ + q.v;
                break;
            case Queued::Kind::Text:
                text_ += q.text;
                break;
            case Queued::Kind::Quit:
                quit_ = true;
                break;
            case Queued::Kind::Size:
                windowW_ = q.w;
                windowH_ = q.h;
                break;
            case Queued::Kind::CancelAll: {
                // The ids are gathered first, so that applyPointer() does not change entries of
                // pointers_ while it is being walked.
                std::vector<int> held;
                for (const PointerState& p : pointers_)
                    if (p.held) held.push_back(p.id);
                for (int id : held) applyPointer({PointerEventType::Cancel, id, {}});
                break;
            }
        }
    }
}

}  // namespace rot
