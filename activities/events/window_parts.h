// The building blocks the events window and the season pass share: their colours, and the
// small panel, label and flat picture makers they build their windows and rows from.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities::parts {

// A frame inside a window, and a row.
inline const Color kFrame = Color::rgba8(36, 41, 50, 235);
// The empty part of a bar or line, and its filled part.
inline const Color kBarBack = Color::rgba8(12, 14, 18, 255);
inline const Color kBar = Color::rgba8(241, 218, 29);
// Red dots and badges.
inline const Color kRed = Color::rgba8(210, 40, 40);

inline ObjectHandle h(GameObject& o) {
    return o.handle();
}

inline GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

inline ObjectHandle label(GameObject& parent, std::string name, int size,
                          const ui::Placement& where, ui::Align align) {
    return h(ui::label(parent, std::move(name), "", size, align, where).gameObject());
}

// A flat colour that lets pointers through to what lies beneath.
inline GameObject& flat(GameObject& parent, std::string name, const ui::Placement& where,
                        Color color) {
    GameObject& p = ui::panel(parent, std::move(name), where, color);
    p.get<ui::Image>()->raycastTarget = false;
    return p;
}

}  // namespace rot::activities::parts
