/*
 * Fills and shows one popup shared by item descriptions and by notices from other modules. The
 * popup is built hidden, with a normal and a wide layout of which one is visible at a time, and
 * its buttons are connected later, at the Bindings hook. "ItemDescription" carries its texts in
 * two languages and uses the normal layout; "ItemDescription2" carries plain texts and chooses the
 * layout itself. Both event paths end in finish, which sets the optional parts, shows the window
 * and arms the click guard that the closing buttons obey. showNotice has no event data and does
 * its own showing and arming.
 */
#include "items/item_info_window.h"

#include <string>

#include "game/store_page.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {

using ui::Anchor;
using ui::at;

const Color kWindow = Color::rgba8(24, 28, 34, 245);
using game::palette::kGold;

// Makes an empty label, to be filled when an event or notice arrives, and returns a handle to its
// object for game::setText.
ObjectHandle text(GameObject& parent, std::string name, int size, ui::Align align,
                  const ui::Placement& place) {
    return ui::label(parent, std::move(name), "", size, align, place).gameObject().handle();
}

// The text of `key`, or nullopt (logged) when it is present but not a text.
std::optional<std::string> textOf(const Json& d, std::string_view key, std::string_view event) {
    if (const std::optional<std::string> v = getString(d, key)) return v;
    if (has(d, key))
        log::warningWith([&] {
            return "[items] " + std::string(event) + ": \"" + std::string(key) +
                   "\" is not a text: " + previewJson(d[std::string(key)], 80);
        });
    // What nullopt means is up to the caller: for a title or content the label is not written, for
    // "params" the details block is hidden.
    return std::nullopt;
}

}  // namespace

ItemInfoWindow::ItemInfoWindow(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<game::ItemInfoNotice>(*this);
}

void ItemInfoWindow::buildViews(GameObject& panels) {
    GameObject& win = ui::panel(panels, "ItemDescriptionWindow",
                                at(Anchor::Center, {0, 0}, {1100, 760}), kWindow);
    ItemDescriptionWindow = win.handle();
    GameObject& normal = ui::panel(win, "itemDescriptionStructNormal", ui::fill());
    itemDescriptionStructNormal = normal.handle();
    ItemDescriptionTitle = text(normal, "ItemDescriptionTitle", 44, ui::Align::Center,
                                at(Anchor::Top, {0, -30}, {900, 70}));
    ItemDescriptionDescription = text(normal, "ItemDescriptionDescription", 30, ui::Align::TopLeft,
                                      at(Anchor::Top, {0, -120}, {1000, 300}));
    GameObject& wide = ui::panel(win, "itemDescriptionStructWide", ui::fill());
    itemDescriptionStructWide = wide.handle();
    itemDescriptionStructWideTitle = text(wide, "itemDescriptionStructWideTitle", 40,
                                          ui::Align::Center, at(Anchor::Top, {0, -30}, {1000, 70}));
    itemDescriptionStructWideAbout =
        text(wide, "itemDescriptionStructWideAbout", 26, ui::Align::TopLeft,
             at(Anchor::Top, {0, -110}, {1040, 430}));
    // Leaves the normal layout as the only active one; the two fill the same window and would
    // otherwise be drawn over each other.
    wide.setActive(false);
    GameObject& details =
        ui::panel(win, "dopItemDetailsPanel", at(Anchor::Bottom, {0, 140}, {1000, 200}),
                  Color::rgba8(40, 46, 54, 255));
    dopItemDetailsPanel = details.handle();
    dopItemDetailsTitle = text(details, "dopItemDetailsTitle", 30, ui::Align::TopLeft,
                               at(Anchor::Top, {0, -10}, {960, 44}));
    dopItemDetailsText = text(details, "dopItemDetailsText", 26, ui::Align::TopLeft,
                              at(Anchor::Top, {0, -60}, {960, 130}));
    // Hidden until a description brings "params".
    details.setActive(false);
    reviewButtonObj = ui::imageButton(win, "reviewButtonObj", "review",
                                      at(Anchor::BottomLeft, {30, 30}, {260, 90}), kGold)
                          .gameObject()
                          .handle();
    reviewButtonObj->setActive(false);
    ItemDescriptionOkButton = ui::imageButton(win, "ItemDescriptionOkButton", "",
                                              at(Anchor::Bottom, {0, 30}, {260, 90}), kGold)
                                  .gameObject()
                                  .handle();
    // Dereferenced without a check because the button was made just above.
    ui::label(*ItemDescriptionOkButton.get(), "ItemDescriptionOkText", "OK", 34, ui::Align::Center);
    ItemDescriptionCloseButton =
        ui::imageButton(win, "ItemDescriptionCloseButton", "",
                        at(Anchor::TopRight, {-20, -20}, {80, 80}), Color::rgba8(150, 40, 40))
            .gameObject()
            .handle();
    ui::label(*ItemDescriptionCloseButton.get(), "ItemDescriptionCloseText", "X", 40,
              ui::Align::Center);
    win.setActive(false);
}

void ItemInfoWindow::bindEvents(game::EventBinder& b) {
    b.bind(
        "ItemDescription", [this](const Json* d) { ItemDescriptionStruct(d); },
        game::Share::Exclusive);
    b.bind(
        "ItemDescription2", [this](const Json* d) { ItemDescriptionStructNew(d); },
        game::Share::Exclusive);
}

void ItemInfoWindow::run(game::Hook hook, float) {
    // Waits for Bindings because the window and buttons must exist before they can be raised and
    // connected.
    if (hook != game::Hook::Bindings) return;
    // Over the HUD's panels and the inventory.
    if (GameObject* w = ItemDescriptionWindow.get()) w->setAsLastSibling();
    // The listeners below outlive this call. Capturing c by reference is still valid, because c is
    // itself a reference to the controller and not a local object.
    game::TestSocketIO& c = controller();
    // They close only once the guard has run out, and click in every case.
    const auto close = [this, &c] {
        // The test is strict: at exactly 0 the window still stays open. The guard is armed each
        // time the window is shown, so a press aimed at whatever lay there a moment earlier does
        // not dismiss a text unread.
        if (c.dialogs().popupWindowActivateTime < 0) game::show(ItemDescriptionWindow, false);
        c.playClickSound();
    };
    game::onClick(ItemDescriptionOkButton, close);
    game::onClick(ItemDescriptionCloseButton, close);
    // The store page is looked up at each click, so without that module the button simply does
    // nothing.
    game::onClick(reviewButtonObj, [&c] {
        if (game::StorePage* store = c.find<game::StorePage>()) store->openStorePage();
    });
}

void ItemInfoWindow::ItemDescriptionStruct(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    game::show(itemDescriptionStructNormal, true);
    game::show(itemDescriptionStructWide, false);
    // The value doubles as the key inside "title" and "content": with "lang" at "EN" the text
    // under "EN" is taken, and any other setting, "DE" for instance, takes the one under "RU".
    // There is no fallback to the other language if the chosen key is absent.
    const char* language = controller().settings().getString("lang") == "EN" ? "EN" : "RU";
    // "title" and "content" are {"EN": text, "RU": text}.
    const auto inLanguage = [&](const char* key) -> std::optional<std::string> {
        // Null covers both a missing key and one of another type; has tells them apart, so an
        // event that just omits the field logs nothing.
        const Json* both = getObject(d, key);
        if (!both) {
            if (has(d, key))
                log::warning(std::string("[items] ItemDescription: \"") + key + "\" is no object");
            return std::nullopt;
        }
        return textOf(*both, language, std::string("ItemDescription ") + key);
    };
    if (const auto title = inLanguage("title")) game::setText(ItemDescriptionTitle, *title);
    if (const auto content = inLanguage("content"))
        game::setText(ItemDescriptionDescription, withLineBreaks(*content));
    finish(d);
}

void ItemInfoWindow::ItemDescriptionStructNew(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    // Both layouts go off before one comes on, so whichever the last description used cannot
    // remain beside the new one.
    game::show(itemDescriptionStructNormal, false);
    game::show(itemDescriptionStructWide, false);
    // Only the key's presence counts: {"wide": false} also selects the wide layout.
    const bool wide = has(d, "wide");
    game::show(wide ? itemDescriptionStructWide : itemDescriptionStructNormal, true);
    const std::optional<std::string> title = textOf(d, "title", "ItemDescription2");
    const std::optional<std::string> content = textOf(d, "content", "ItemDescription2");
    // Each layout has its own labels, so the texts must follow the same flag as the layout shown
    // above.
    if (title) game::setText(wide ? itemDescriptionStructWideTitle : ItemDescriptionTitle, *title);
    if (content)
        game::setText(wide ? itemDescriptionStructWideAbout : ItemDescriptionDescription,
                      withLineBreaks(*content));
    finish(d);
}

// Takes finished texts: unlike a description's content, the body does not pass through
// withLineBreaks, so the caller supplies it as it should appear.
void ItemInfoWindow::showNotice(std::string title, std::string text) {
    // The notice is drawn in the normal layout, whichever the last description used.
    game::show(itemDescriptionStructNormal, true);
    game::show(itemDescriptionStructWide, false);
    game::setText(ItemDescriptionTitle, std::move(title));
    game::setText(ItemDescriptionDescription, std::move(text));
    // The last description may have left its details block on, and a notice has none to put there.
    game::show(dopItemDetailsPanel, false);
    game::show(ItemDescriptionWindow, true);
    controller().dialogs().armClickGuard();
}

// The common end of both description events, called once the layout and main texts are set. It
// decides the optional parts anew each time, so nothing of them carries over from the previous
// description.
void ItemInfoWindow::finish(const Json& d) {
    game::TestSocketIO& c = controller();
    // Presence alone shows the button; the value of "review" is not read.
    game::show(reviewButtonObj, has(d, "review"));
    const std::optional<std::string> params = textOf(d, "params", "item description");
    // A "params" that is missing or not a text hides the block.
    game::show(dopItemDetailsPanel, params.has_value());
    if (params) {
        // Only the heading is translated here; the "params" text is shown in whatever language it
        // came.
        const bool en = c.settings().getString("lang") == "EN";
        game::setText(dopItemDetailsTitle, en ? "Details" : "Параметры");
        game::setText(dopItemDetailsText, withLineBreaks(*params));
    }
    game::show(ItemDescriptionWindow, true);
    // Armed for every description, also when the window was already open, since the new text
    // replaces one the player may be about to close.
    c.dialogs().armClickGuard();
}

}  // namespace rot::items
