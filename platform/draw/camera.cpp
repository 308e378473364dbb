/*
 * Derives the orthographic view from the object's position and the backend's size, and sends every
 * point conversion through it. view() is rebuilt on each call, so a move or resize shows at once.
 * Enabling and disabling keep the render system's camera list in step.
 */
#include "platform/draw/camera.h"

#include "platform/core/engine.h"
#include "platform/draw/render_system.h"

namespace rot {

Camera* Camera::main(const Engine& engine) {
    RenderSystem* r = engine.service<RenderSystem>();
    return r ? r->mainCamera() : nullptr;
}

gfx::OrthoCamera Camera::view() const {
    gfx::OrthoCamera v;
    // Without a render system the view keeps the default screen size of gfx::OrthoCamera.
    if (RenderSystem* r = engine().service<RenderSystem>())
        v.setScreenSize(r->backend().width(), r->backend().height());
    const Vec3 p = gameObject().worldPosition();
    v.size = orthographicSize;
    v.setPosition(p.x, p.y);
    v.z = p.z;
    v.cullingMask = cullingMask;
    return v;
}

Vec2 Camera::worldToViewport(Vec2 w) const {
    const gfx::Vec2 v = view().worldToViewport({w.x, w.y});
    return {v.x, v.y};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    const gfx::Vec2 s = view().worldToScreen({w.x, w.y});
    return {s.x, s.y};
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    const gfx::Vec2 w = view().screenToWorld({s.x, s.y});
    return {w.x, w.y};
}

void Camera::onEnable() {
    if (RenderSystem* r = engine().service<RenderSystem>()) r->addCamera(this);
}

void Camera::onDisable() {
    if (RenderSystem* r = engine().service<RenderSystem>()) r->removeCamera(this);
}

}  // namespace rot
