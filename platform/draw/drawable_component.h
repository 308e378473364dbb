// Base of the components that draw into the world pass: registers with the render system while
// active and enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/draw/render_system.h"

namespace rot {

class DrawableComponent : public Component, public WorldDrawable {
  protected:
    void onEnable() override {
        if (RenderSystem* r = engine().service<RenderSystem>()) r->addDrawable(this);
    }
    void onDisable() override {
        if (RenderSystem* r = engine().service<RenderSystem>()) r->removeDrawable(this);
    }
};

inline gfx::Color toGfx(Color c) {
    return {c.r, c.g, c.b, c.a};
}
inline gfx::Vec2 toGfx(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace rot
