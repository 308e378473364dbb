/*
 * Creates the rects of the game scene's panels in layers, each builder adding to what a simpler
 * one made. holder creates the object under its parent and places it, image and label add a
 * graphic to a holder, and button makes an image clickable. tabButton joins them into a button
 * with two children. Nothing is remembered between calls; the caller gets a reference to the new
 * object.
 */
#include "game/views/view_kit.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace rot::game::view {

namespace {
void place(GameObject& o, const Place& p) {
    RectTransform& r = o.rect();
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
}
}  // namespace

GameObject& holder(Engine& engine, GameObject& parent, std::string name, Place p) {
    GameObject& o = engine.create(std::move(name), &parent);
    place(o, p);
    return o;
}

GameObject& image(Engine& engine, GameObject& parent, std::string name, Place p, Color color,
                  std::string sprite) {
    GameObject& o = holder(engine, parent, std::move(name), p);
    auto& img = o.add<ui::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return o;
}

GameObject& label(Engine& engine, GameObject& parent, std::string name, std::string text, Place p,
                  int fontSize, Color color) {
    GameObject& o = holder(engine, parent, std::move(name), p);
    auto& l = o.add<ui::Label>();
    l.setText(std::move(text));
    l.setFontSize(fontSize);
    l.alignment = ui::Align::Center;
    l.color = color;
    return o;
}

GameObject& button(Engine& engine, GameObject& parent, std::string name, Place p, Color color,
                   std::string sprite) {
    GameObject& o = image(engine, parent, std::move(name), p, color, std::move(sprite));
    o.add<ui::Button>();
    return o;
}

GameObject& tabButton(Engine& engine, GameObject& parent, std::string name, std::string text,
                      Place p) {
    GameObject& o = button(engine, parent, std::move(name), p, Color::rgba8(148, 111, 24));
    // The anchors span the whole button and the size of -8 is added to that span, leaving a border
    // of 4 on each side: a 200 x 80 button gets a 192 x 72 background. It is created before the
    // text so that it stays child 0.
    GameObject& raw = holder(engine, o, "Background", {{0, 0}, {1, 1}, {0, 0}, {-8, -8}});
    raw.add<ui::RawImage>().color = Color::rgba8(110, 86, 30);
    label(engine, o, "Text", std::move(text), fill(), 28, Color::rgba8(201, 158, 28));
    return o;
}

}  // namespace rot::game::view
