/*
 * Ages a notification row at each fixed step, fading its background and removing it through the
 * engine, and describes how such a row is built.
 */
#include "game/notices/notify_elem.h"

#include <algorithm>

#include "game/components/item_slot.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

void notifyElem::fixedUpdate() {
    // Fading and removal are counted separately: with a step of 0.02 s, 175 steps use up the 3.5 s
    // while the alpha falls from 200 to about 25.
    opacity = std::max(0.0f, opacity - 1);
    if (ui::Image* bg = _color.get()) bg->color = {0, 0, 0, opacity / 255.0f};
    disappearTimeLeft -= engine().deltaTime();
    if (disappearTimeLeft < 0) engine().destroy(gameObject());
}

void registerNotifyRowTemplate(Engine& engine) {
    engine.registerTemplate(std::string(kNotifyRowTemplate), [](Engine& e) -> GameObject& {
        using ui::Anchor;
        using ui::at;
        GameObject& row = e.create(std::string(kNotifyRowTemplate));
        ui::place(row, at(Anchor::TopLeft, {0, 0}, {620, 84}));
        ui::Image& bg = row.add<ui::Image>();
        bg.color = {0, 0, 0, 200 / 255.0f};
        bg.raycastTarget = false;
        row.add<ui::LayoutElement>().preferredHeight = 84;
        notifyElem& elem = row.add<notifyElem>();
        elem._color = &bg;
        // Both branches below must add exactly one child. Without the holder the two labels would
        // move to indexes 0 and 1, and the texts would miss their places.
        const ui::Placement slotAt = at(Anchor::Left, {8, 0}, {72, 72});
        if (e.hasTemplate(kItemSlotTemplate))
            makeItemSlot(row, "itemSlot", slotAt);
        else
            ui::panel(row, "itemSlot", slotAt);
        ui::label(row, "itemText", "", 28, ui::Align::Left, at(Anchor::Left, {92, 0}, {520, 80}));
        ui::label(row, "text", "", 28, ui::Align::Left, at(Anchor::Left, {16, 0}, {596, 80}));
        return row;
    });
}

}  // namespace rot::game
