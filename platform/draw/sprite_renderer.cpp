/*
 * Turns the object's world placement and the sprite's settings into one draw item, keeping
 * mirroring apart from size.
 */
#include "platform/draw/sprite_renderer.h"

#include "platform/core/game_object.h"

namespace rot {

void SpriteRenderer::addDrawItems(gfx::DrawList& list) const {
    if (sprite.empty() || color.a <= 0) return;
    const GameObject& o = gameObject();
    const Vec3 p = o.worldPosition();
    const Vec2 scale = o.lossyScale();
    Vec2 s = size;
    if (s.x == 0 && s.y == 0) {
        RenderSystem* r = engine().service<RenderSystem>();
        // Without a render system the sprite counts as 64 by 64 pixels.
        const gfx::SpriteSize px = r ? r->sprites().size(sprite) : gfx::SpriteSize{64, 64};
        s = {px.w / gfx::kSpritePixelsPerUnit, px.h / gfx::kSpritePixelsPerUnit};
    }
    gfx::SpriteDraw d;
    d.sprite = sprite;
    d.center = {p.x, p.y};
    d.size = {s.x * std::abs(scale.x), s.y * std::abs(scale.y)};
    d.rotationDegrees = o.worldRotation();
    // Two mirrorings cancel out: flipX with a scale.x of -2 draws unflipped at twice the width.
    d.flipX = flipX != (scale.x < 0);
    d.flipY = flipY != (scale.y < 0);
    d.tint = toGfx(color);
    list.addSprite(std::move(d), p.z, o.layer());
}

}  // namespace rot
