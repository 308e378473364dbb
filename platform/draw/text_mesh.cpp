/*
 * Lays the text out when its inputs change and adds the stored layout to the draw list at the
 * object's place.
 */
#include "platform/draw/text_mesh.h"

#include "platform/core/game_object.h"
#include "platform/render/rich_text.h"

namespace rot {

void TextMesh::addDrawItems(gfx::DrawList& list) const {
    if (text.empty() || color.a <= 0) return;
    RenderSystem* r = engine().service<RenderSystem>();
    if (!r) return;
    // Whatever affects the layout has to be compared here, or a change to it would keep showing
    // the old one. Colour, characterSize and position are applied below, so changing them costs no
    // new layout.
    if (!laid_.valid || laid_.text != text || laid_.fontSize != fontSize ||
        laid_.hAlign != hAlign || laid_.vAlign != vAlign || laid_.richText != richText) {
        gfx::RichStyle base;
        base.size = fontSize;
        const std::vector<gfx::TextRun> runs =
            richText ? gfx::parseRichText(text, base) : std::vector<gfx::TextRun>{{text, base}};
        gfx::LayoutOptions opt;
        opt.hAlign = hAlign;
        opt.vAlign = vAlign;
        laid_ = {
            text, fontSize, hAlign, vAlign, richText, true, gfx::layoutText(runs, r->fonts(), opt)};
    }
    gfx::TextDraw d;
    d.layout = laid_.layout;
    const GameObject& o = gameObject();
    const Vec3 p = o.worldPosition();
    // Only the y scale counts, without its sign: characterSize 0.01 and a y scale of -2 give 0.02,
    // unmirrored.
    const float scale = characterSize * std::abs(o.lossyScale().y);
    // With a zero-size box the layout aligns its lines around the origin itself, so the anchor
    // is the object's position.
    d.origin = {p.x, p.y};
    d.scale = scale;
    d.tint = toGfx(color);
    list.addText(std::move(d), p.z, o.layer());
}

}  // namespace rot
