// The saved keys: the sign-in invitation and its outcome at the foot of the account's main page,
// and the "Saved profiles" window with one row per key.
#include "game/components/button_with_id.h"
#include "menu/saved_keys/saved_keys.h"
#include "menu/views/menu_view_kit.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

// Puts one piece of the area in a panel of its own, so that switching the holder's active state
// shows or hides everything inside it at once.
GameObject& holder(GameObject& parent, std::string name, const ui::Placement& placement,
                   bool shown) {
    GameObject& o = ui::panel(parent, std::move(name), placement);
    o.setActive(shown);
    return o;
}

// `caption` is the object name of the button's title, not the words to draw. The button fills its
// holder, so the holder's placement decides its size.
ObjectHandle buttonIn(GameObject& holder, std::string name, std::string caption) {
    return titledButton(holder, std::move(name), std::move(caption), ui::fill(), 26).handle();
}

}  // namespace

void registerKeyRowTemplate(Engine& engine) {
    // The lambda builds the row through the engine it is handed and captures nothing, so it does
    // not depend on this call's arguments still being alive.
    engine.registerTemplate(std::string(kKeyRowTemplate), [](Engine& e) -> GameObject& {
        GameObject& row = e.create(std::string(kKeyRowTemplate));
        row.rect().sizeDelta = {1000, 76};
        row.add<ui::Image>().color = {0.10f, 0.12f, 0.12f, 1};
        row.add<ui::LayoutElement>().preferredHeight = 76;
        // Child 0: the key; child 1: "Enter" (its caption as its child 0); child 2: the mark.
        ui::Label& key = ui::label(row, "GooglePlayKeysListKey", std::string(kKeyRowPlaceholder),
                                   30, Align::Left, at(Anchor::Left, {24, 0}, {620, 64}));
        key.setRichText(false);  // a key is drawn as written
        // This button and the mark below take the same rectangle at the right edge, so a row can
        // show only one of them at a time without overlap.
        GameObject& enter = ui::button(row, "GooglePlayKeysListEnter", "", {},
                                       at(Anchor::Right, {-20, 0}, {260, 62}), 28)
                                .gameObject();
        enter.get<ui::Image>()->color = kAccent;
        // Attached without an id or task; the button stands for no particular key until the row is
        // filled.
        enter.add<game::buttonWithID>();
        ui::label(row, "GooglePlayKeysListActive", "", 28, Align::Center,
                  at(Anchor::Right, {-20, 0}, {260, 62}))
            .color = {0.5f, 0.9f, 0.5f, 1};
        return row;
    });
}

void SavedKeys::buildViews(const MenuViewPlaces& places) {
    GameObject* main = places.root.findDeep("AccountMain");
    // Without the account page the area goes on the play page instead, so the handles below still
    // point at real objects.
    if (!main) {
        log::error("menu: the saved keys found no \"AccountMain\"");
        main = &places.playPage;
    }
    // Two bands share this area: the upper holders take 140 of the 250 units and the lower ones 80
    // plus a margin of 10, which leaves 20 between them.
    GameObject& area =
        ui::panel(*main, "SavedKeysArea", at(Anchor::BottomLeft, {20, 20}, {600, 250}));
    GameObject& invite =
        holder(area, "needToInitiateObj", at(Anchor::Top, {0, 0}, {600, 140}), true);
    needToInitiateObj = invite.handle();
    ui::label(invite, "needToInitiateTitle", "", 21, Align::Center, ui::fill(4)).bestFit = true;
    GameObject& initiate =
        holder(area, "initiateGPObj", at(Anchor::Bottom, {0, 10}, {440, 80}), true);
    initiateGPObj = initiate.handle();
    initiateGPButton = buttonIn(initiate, "initiateGPButton", "initiateGPText");
    if (GameObject* b = initiateGPButton.get()) b->get<ui::Image>()->color = kAccent;

    // Same place and size as the invitation above, hence hidden at first: whoever shows this note
    // has to hide the invitation, or the two texts overlap.
    GameObject& failed =
        holder(area, "GooglePlayCouldntConnect", at(Anchor::Top, {0, 0}, {600, 140}), false);
    GooglePlayCouldntConnect = failed.handle();
    ui::label(failed, "GooglePlayCouldntConnectTitle", "", 20, Align::Center, ui::fill(4)).bestFit =
        true;
    // The outcome's two buttons share the lower band: 10 + 285 + 10 + 285 + 10 makes the full 600.
    // They cover the place of the initiate button, so they start hidden as well.
    GameObject& again =
        holder(area, "GooglePlayTryAgainObj", at(Anchor::BottomLeft, {10, 10}, {285, 80}), false);
    GooglePlayTryAgainObj = again.handle();
    GooglePlayTryAgain = buttonIn(again, "GooglePlayTryAgain", "GooglePlayTryAgainTitle");
    GameObject& list =
        holder(area, "GooglePlayGetListObj", at(Anchor::BottomRight, {-10, 10}, {285, 80}), false);
    GooglePlayGetListObj = list.handle();
    GooglePlayGetList = buttonIn(list, "GooglePlayGetList", "GooglePlayGetListTitle");

    // The shade is the parent of the whole window, so its handle is the one to switch; the
    // contents go into its child "Window".
    GameObject& shade = window(places.loggedIn, "GooglePlayKeysListPanel", {1100, 860});
    shade.setActive(false);
    GooglePlayKeysListPanel = shade.handle();
    GameObject& w = *shade.find("Window");
    ui::label(w, "GooglePlayKeysListTitle", "", 44, Align::Top,
              at(Anchor::Top, {0, -24}, {900, 70}));
    GooglePlayKeysListInfo = plainButton(w, "GooglePlayKeysListInfo", "i",
                                         at(Anchor::TopRight, {-24, -20}, {80, 80}), 36)
                                 .handle();
    // The list spans 110 to 710 from the top of the 860-high window, and the Back button 750 to
    // 830, so a taller list has only 40 units to grow into.
    ui::ScrollList rows =
        ui::scrollList(w, "GooglePlayKeysListScroll", at(Anchor::Top, {0, -110}, {1040, 600}), 8);
    // The content object is the parent of the rows, so its handle is kept rather than that of the
    // scroll view.
    rows.content.setName("GooglePlayKeysListContent");
    GooglePlayKeysListContent = rows.content.handle();
    GooglePlayKeysListBack =
        titledButton(w, "GooglePlayKeysListBack", "GooglePlayKeysListBackTitle",
                     at(Anchor::BottomLeft, {30, 30}, {260, 80}))
            .handle();
}

}  // namespace rot::menu
