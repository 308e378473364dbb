// Small building blocks of the popup windows: a text and a captioned flat button.
#pragma once

#include <string>

#include "game/views/view_handles.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_builder.h"

namespace rot::game::views {

inline ObjectHandle text(GameObject& parent, const std::string& name, const std::string& initial,
                         int size, ui::Align align, const ui::Placement& where) {
    return h(ui::label(parent, name, initial, size, align, where));
}

// A flat button with a centred caption named `caption`; `captionOut` gets the caption.
inline ObjectHandle captioned(GameObject& parent, const std::string& name,
                              const std::string& caption, const ui::Placement& where, Color color,
                              ObjectHandle* captionOut = nullptr, int size = 30) {
    ui::Button& b = ui::imageButton(parent, name, "", where, color);
    ObjectHandle label = h(ui::label(b.gameObject(), caption, "", size, ui::Align::Center));
    if (captionOut) *captionOut = label;
    return h(b);
}

}  // namespace rot::game::views
