#include "platform/draw/text_mesh.h"

#include "platform/core/game_object.h"
#include "platform/render/rich_text.h"

namespace rot {

void TextMesh::addDrawItems(gfx::DrawList& list) const {
    if (text.empty() || color.a <= 0) return;
    RenderSystem* r = engine().service<RenderSystem>();
    if (!r) return;
    gfx::RichStyle base;
    base.size = fontSize;
    const std::vector<gfx::TextRun> runs =
        richText ? gfx::parseRichText(text, base) : std::vector<gfx::TextRun>{{text, base}};
    gfx::LayoutOptions opt;
    opt.hAlign = hAlign;
    opt.vAlign = vAlign;
    gfx::TextDraw d;
    d.layout = gfx::layoutText(runs, r->fonts(), opt);
    const GameObject& o = gameObject();
    const Vec3 p = o.worldPosition();
    const float scale = characterSize * std::abs(o.lossyScale().y);
    // With a zero-size box the layout aligns its lines around the origin itself, so the anchor
    // is the object's position.
    d.origin = {p.x, p.y};
    d.scale = scale;
    d.tint = toGfx(color);
    list.addText(std::move(d), p.z, o.layer());
}

}  // namespace rot
