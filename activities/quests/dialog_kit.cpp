/*
 * Wraps the general ui builders with fixed choices: labels that ignore taps, buttons whose caption
 * is a separately named label, and windows in the shared window colour. captionButton makes its
 * caption through text, so a tap on the words still reaches the button.
 */
#include "activities/quests/dialog_kit.h"

#include "platform/ui/graphics.h"

namespace rot::activities::kit {

GameObject& text(GameObject& parent, std::string name, int size, const ui::Placement& place,
                 ui::Align align, std::string value) {
    ui::Label& l = ui::label(parent, std::move(name), std::move(value), size, align, place);
    l.raycastTarget = false;
    return l.gameObject();
}

GameObject& captionButton(GameObject& parent, std::string name, std::string captionName,
                          std::string caption, const ui::Placement& place, Color color, int size) {
    ui::Button& b = ui::imageButton(parent, std::move(name), "", place, color);
    text(b.gameObject(), std::move(captionName), size, ui::fill(6), ui::Align::Center,
         std::move(caption));
    return b.gameObject();
}

GameObject& window(GameObject& parent, std::string name, Vec2 size) {
    GameObject& w = ui::panel(parent, std::move(name), ui::at(ui::Anchor::Center, {0, 0}, size),
                              game::palette::kWindow);
    // Hidden from the start, so callers can fill the window first and then have to show it
    // themselves.
    w.setActive(false);
    return w;
}

}  // namespace rot::activities::kit
