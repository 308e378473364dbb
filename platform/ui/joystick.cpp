/*
 * Turns one pointer's position into a stick direction and moves the background and handle to
 * match. A press claims the stick, follow() recomputes the axes on the press and on each drag of
 * that pointer, and release clears them. The background's rect is the reference for every reading,
 * so moving it changes what the next position means.
 */
#include "platform/ui/joystick.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

void Joystick::onPointerDown(const PointerEvent& e) {
    if (held_) return;  // another pointer owns the stick
    UiSystem* ui = engine().service<UiSystem>();
    GameObject* bg = background.get();
    if (!ui || !bg) return;
    held_ = true;
    pointerId_ = e.pointerId;
    pressPos_ = e.position;
    if (type != JoystickType::Fixed) {
        RectTransform& r = bg->rect();
        // Recorded on the first press only, before the background is first moved, and reused for
        // each later release.
        if (!restKnown_) {
            restPosition_ = r.anchoredPosition;
            restKnown_ = true;
        }
        // The offset from the background to the press point is added, which brings the background
        // under the finger.
        r.anchoredPosition = r.anchoredPosition + ui->screenToLocal(*bg, e.position);
    }
    // The hooks run before follow(), so they do not yet see the axes of this press.
    onPress(e);
    if (onPressed) onPressed(e);
    follow(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (held_ && e.pointerId == pointerId_) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (!held_ || e.pointerId != pointerId_) return;
    held_ = false;
    // Axes and handle are reset before the release hooks, which therefore read a zero direction.
    input_ = {};
    releasePos_ = e.position;
    placeHandle(0);
    if (type != JoystickType::Fixed && restKnown_)
        if (GameObject* bg = background.get()) bg->rect().anchoredPosition = restPosition_;
    onRelease(e);
    if (onReleased) onReleased(e);
}

void Joystick::onDisable() {
    held_ = false;
    input_ = {};
}

void Joystick::follow(Vec2 screen) {
    UiSystem* ui = engine().service<UiSystem>();
    GameObject* bg = background.get();
    if (!ui || !bg) return;
    const Rect r = ui->canvasRectOf(*bg);
    const float radius = r.w * 0.5f;  // canvas units
    const float range = radius * (std::isfinite(handleRange) ? handleRange : 0.0f);
    // Written as a negation so that a NaN range is caught along with zero and negative ones,
    // before it is used as a divisor.
    if (!(range > 0)) {
        input_ = {};
        placeHandle(0);
        return;
    }
    const Vec2 offset = ui->screenToLocal(*bg, screen);  // canvas units, y up
    Vec2 in{offset.x / range, offset.y / range};
    float mag = in.length();
    if (!std::isfinite(mag)) {
        input_ = {};
        placeHandle(range);
        return;
    }
    const float threshold =
        std::isfinite(moveThreshold) && moveThreshold > 0 ? moveThreshold : 1.0f;
    // With range 100, threshold 1 and the finger 150 units to the right, mag is 1.5: the
    // background moves 50 units right and the axes read (1, 0).
    if (type == JoystickType::Dynamic && mag > threshold) {
        const Vec2 unit{in.x / mag, in.y / mag};
        const Vec2 shift = unit * ((mag - threshold) * range);
        bg->rect().anchoredPosition = bg->rect().anchoredPosition + shift;
        in = unit * threshold;
        mag = threshold;
    }
    if (mag > 1) {
        in = {in.x / mag, in.y / mag};
        mag = 1;
    }
    // The remaining values are not rescaled: with a dead zone of 0.2 the length jumps from 0
    // straight to 0.2.
    if (mag < deadZone) in = {};
    input_ = in;
    placeHandle(range);
}

void Joystick::placeHandle(float range) {
    if (GameObject* h = handle.get()) h->rect().anchoredPosition = input_ * range;
}

}  // namespace rot::ui
