/*
 * Small builders and a dialog helper that the clan views share, so that buttons line up and
 * questions follow the current language.
 */
#include "social/clan/clan_layout.h"

#include "game/test_socket_io.h"

namespace rot::social::clan {

// `value` and `type` are handed on to the dialog unchanged; `type` is the name under which a
// module binds its confirm handler.
void askConfirm(game::TestSocketIO& c, const ConfirmText& t, std::string value, std::string type) {
    const game::Language l = c.currentLanguage();
    c.dialogs().CreateConfirmWindow(game::byLanguage(l, t.titleEn, t.titleRu),
                                    game::byLanguage(l, t.textEn, t.textRu), std::move(value),
                                    std::move(type));
}

// Places are 222 apart and 206 wide, which leaves a gap of 16: place 3 starts at 30 + 666 = 696,
// place 5 at 1140.
ui::Placement bottomRowPlace(int k) {
    return ui::at(ui::Anchor::BottomLeft, {30.0f + 222.0f * static_cast<float>(k), 25}, {206, 80});
}

// The label starts empty and carries `captionName`, the key used in the modules' caption tables.
GameObject& captionButton(GameObject& parent, const std::string& name,
                          const std::string& captionName, const ui::Placement& placement,
                          Color color, int fontSize) {
    ui::Button& b = ui::imageButton(parent, name, "", placement, color);
    ui::label(b.gameObject(), captionName, "", fontSize, ui::Align::Center, ui::fill(6));
    return b.gameObject();
}

ObjectHandle text(GameObject& parent, const std::string& name, int fontSize, ui::Align align,
                  const ui::Placement& placement) {
    return ui::label(parent, name, "", fontSize, align, placement).gameObject().handle();
}

}  // namespace rot::social::clan
