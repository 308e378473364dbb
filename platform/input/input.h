// Input: the keys, pointers, wheel and text of the current frame, as one engine service.
//
// Events reach Input through its inject* calls (the SDL input system makes them from SDL events;
// tests make them by hand). They are queued and applied, in the order given, by beginFrame(),
// which the input system calls at the start of every frame. So a test may press two pointers in
// one frame, or script a sequence over several frames, through the same path the real device takes.
//
// Pointers: the mouse is id -1 (kMousePointerId), touches use their finger ids. Positions are
// window pixels with y going down. A pointer's events of the frame are kept in order in
// pointerEvents(), so a press and a release in the same frame are both seen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rot {

// clang-format off
enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Enter, Backspace, Tab, Space, Delete, Home, End,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    Count
};
// clang-format on

inline constexpr int kMousePointerId = -1;

enum class PointerEventType : uint8_t {
    Down,    // pressed (mouse: left button)
    Move,    // moved, pressed or not (a touch only moves while pressed)
    Up,      // released
    Cancel,  // lost without a release (left the window, focus lost): ends drags, no click
};

struct PointerInput {
    PointerEventType type = PointerEventType::Move;
    int id = kMousePointerId;
    Vec2 position;  // window pixels, y down
};

// A pointer as it stands after this frame's events.
struct PointerState {
    int id = kMousePointerId;
    Vec2 position;
    bool held = false;  // pressed now
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;  // also true when cancelled
};

class Input {
  public:
    Input() = default;

    // ---- what the frame holds (valid from beginFrame() to the next) ----
    // True while the key is down.
    bool keyHeld(Key key) const;
    // True when the key went down (or up) during this frame's events; a press and release in one
    // frame gives both, with keyHeld() false.
    bool keyPressed(Key key) const;
    bool keyReleased(Key key) const;

    // Every pointer event of this frame, in arrival order.
    const std::vector<PointerInput>& pointerEvents() const { return events_; }
    // The pointers known now: the mouse once it has been seen, and every touch that is held or was
    // released this frame.
    const std::vector<PointerState>& pointers() const { return pointers_; }
    // The pointer with this id, or nullptr when it is not known.
    const PointerState* pointer(int id) const;

    // Wheel movement this frame (y > 0: away from the user, i.e. scroll up).
    Vec2 wheel() const { return wheel_; }
    // The mouse position (window pixels) as last seen.
    Vec2 mousePosition() const { return mouse_; }
    // UTF-8 text typed this frame.
    const std::string& text() const { return text_; }

    // Set by a window close request (or by the game); stays set until clearQuit().
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void clearQuit() { quit_ = false; }

    // The window size in pixels (defaults to 1280 x 720 until a window reports one).
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }

    // Text entry mode (an input field has focus). The SDL input system starts and stops SDL's
    // text input to follow this flag.
    void startTextInput() { textInput_ = true; }
    void stopTextInput() { textInput_ = false; }
    bool textInputActive() const { return textInput_; }

    // ---- events, applied at the next beginFrame() ----
    void injectKey(Key key, bool down);
    // A press and release of the key in the next frame.
    void injectKeyTap(Key key);
    void injectPointerDown(int id, float x, float y);
    void injectPointerMove(int id, float x, float y);
    void injectPointerUp(int id, float x, float y);
    // Ends a pointer without a release (its last position is kept). Unknown ids do nothing.
    void injectPointerCancel(int id);
    // Cancels every held pointer (the window lost focus or the pointer left it).
    void injectCancelAllPointers();
    void injectWheel(float dx, float dy);
    // Appends typed text; invalid UTF-8 is passed on (readers must cope with it).
    void injectText(std::string_view utf8);
    void injectQuit();
    // Sizes below 1 are raised to 1.
    void injectWindowSize(int w, int h);

    // Starts a new frame: clears the per-frame state, then applies the queued events in order.
    void beginFrame();

  private:
    struct Queued {
        enum class Kind : uint8_t { Key, Pointer, Wheel, Text, Quit, Size, CancelAll } kind;
        Key key = Key::Unknown;
        bool down = false;
        PointerInput pointer;
        Vec2 v;
        std::string text;
        int w = 0, h = 0;
    };
    void applyPointer(const PointerInput& p);
    PointerState& state(int id);

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::vector<Queued> queue_;
    std::vector<PointerInput> events_;
    std::vector<PointerState> pointers_;
    Vec2 wheel_;
    Vec2 mouse_;
    std::string text_;
    bool quit_ = false;
    bool textInput_ = false;
    int windowW_ = 1280, windowH_ = 720;
};

}  // namespace rot
