/*
 * Builds the shared pieces of the activity windows on top of the ui builders: a button is an image
 * with a text laid over it, and both the close button and the menu opener are such buttons. Each
 * function returns a reference into the object tree it was given, so a caller that keeps the
 * object takes a handle from it.
 */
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
    // The caption's name is made first, because the call below moves `name` away.
    std::string caption = name + "Text";
    return captionButton(window, std::move(name), std::move(caption), "X",
                         at(Anchor::TopRight, {-16, -16}, {76, 76}), 40, game::palette::kRefuse);
}

GameObject& menuOpener(GameObject& panels, std::string name, std::string captionName,
                       std::string caption, game::views::MenuRow row, ObjectHandle& holder) {
    GameObject& h = ui::panel(panels, name + "Holder", game::views::menuRow(row));
    // Hidden here, so the opener stays out of sight until its holder is shown.
    h.setActive(false);
    holder = h.handle();
    return captionButton(h, std::move(name), std::move(captionName), std::move(caption),
                         ui::fill());
}

}  // namespace rot::activities::views
