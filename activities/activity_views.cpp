#include "activities/activity_views.h"

namespace rot::activities::views {

using ui::Align;
using ui::Anchor;
using ui::at;

ui::Label& text(GameObject& parent, std::string name, int size, const ui::Placement& place,
                ui::Align align) {
    ui::Label& l = ui::label(parent, std::move(name), "", size, align, place);
    l.color = kCaption;
    l.raycastTarget = false;
    return l;
}

GameObject& captionButton(GameObject& parent, std::string name, std::string captionName,
                          std::string caption, const ui::Placement& place, int size, Color colour) {
    GameObject& b = ui::imageButton(parent, std::move(name), "", place, colour).gameObject();
    ui::Label& l = text(b, std::move(captionName), size, ui::fill(6), Align::Center);
    l.setText(std::move(caption));
    l.bold = true;
    return b;
}

GameObject& windowPanel(GameObject& parent, std::string name, Vec2 size, Vec2 offset) {
    return ui::panel(parent, std::move(name), at(Anchor::Center, offset, size),
                     game::palette::kWindow);
}

GameObject& closeButton(GameObject& window, std::string name) {
    std::string caption = name + "Text";
    return captionButton(window, std::move(name), std::move(caption), "X",
                         at(Anchor::TopRight, {-16, -16}, {76, 76}), 40, game::palette::kRefuse);
}

GameObject& menuOpener(GameObject& panels, std::string name, std::string captionName,
                       std::string caption, int row, ObjectHandle& holder) {
    // The first row is the skills page's.
    const float y = -140.0f - 120.0f * static_cast<float>(row);
    GameObject& h = ui::panel(panels, name + "Holder", at(Anchor::Top, {0, y}, {440, 110}));
    h.setActive(false);
    holder = h.handle();
    return captionButton(h, std::move(name), std::move(captionName), std::move(caption),
                         ui::fill());
}

void placeInMenu(const ObjectHandle& holder, const ObjectHandle& menu) {
    GameObject* h = holder.get();
    GameObject* m = menu.get();
    if (!h || !m) return;
    h->setParent(m, false);
    h->setActive(true);
}

}  // namespace rot::activities::views
