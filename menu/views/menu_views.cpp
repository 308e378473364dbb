// The menu scene's panels, laid out for a landscape phone screen on a 1920 x 1080 canvas.
#include "menu/beauty_button.h"
#include "menu/captions.h"
#include "menu/views/menu_objects.h"
#include "menu/views/menu_view_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_builder.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

// Fills the first page of the logged-in group. Both pages are left active here, so showing one at
// a time is up to the code that holds their handles.
void buildPlayPage(GameObject& group, MenuObjects& o) {
    GameObject& page = ui::panel(group, "MenuPanel2", ui::fill());
    o.MenuPanel2 = page.handle();
    GameObject& play =
        plainButton(page, "searchButton", "", at(Anchor::Bottom, {0, 120}, {560, 140}), 48);
    play.get<ui::Image>()->color = kAccent;
    o.searchButton = play.handle();
    // plainButton() leaves the label's object under its default name "Caption", which is what
    // makes this lookup work. The button starts with empty text, and BeautyButton gets the label
    // through textElem, or null if there is none.
    GameObject* caption = play.find("Caption");
    auto& beauty = play.add<BeautyButton>();
    beauty.textElem = caption ? caption->get<ui::Label>() : nullptr;
    o.searchButtonScript = &beauty;
    o.settingsButton = titledButton(page, "settingsButton", "settingsButtonTitle",
                                    at(Anchor::TopRight, {-40, -40}, {300, 90}))
                           .handle();
}

// Fills the second page. Labels created with empty text are placeholders: their object names are
// the keys by which captions are found, so renaming one here cuts it off from its text.
void buildSettingsPage(GameObject& group, MenuObjects& o) {
    GameObject& page = ui::panel(group, "MenuPanel3", ui::fill());
    o.MenuPanel3 = page.handle();
    ui::label(page, "Menu3HeadTitle", "", 56, Align::Top, at(Anchor::Top, {0, -30}, {900, 80}));
    o.backToMenu = titledButton(page, "backToMenu", "backToMenuTitle",
                                at(Anchor::TopLeft, {40, -40}, {260, 90}))
                       .handle();
    ui::label(page, "languageSettingTitleText", "", 36, Align::Center,
              at(Anchor::Top, {-420, -170}, {700, 60}));
    // The two language buttons have fixed captions, each in its own language, so they read the
    // same whichever language is active. Their centres are 360 apart and each is 300 wide, which
    // leaves a gap of 60.
    o.enButton =
        plainButton(page, "enButton", "English", at(Anchor::Top, {-600, -260}, {300, 90})).handle();
    o.ruButton =
        plainButton(page, "ruButton", "Русский", at(Anchor::Top, {-240, -260}, {300, 90})).handle();
    ui::label(page, "disclaimerText", "", 28, Align::TopLeft,
              at(Anchor::TopRight, {-60, -170}, {820, 360}));
    // Three link buttons in a row: x offsets step by 200 (-620, -420, -220) and each is 180 wide,
    // leaving gaps of 20. A change of width needs a matching change of step.
    o.vkLink =
        plainButton(page, "vkLink", "VK", at(Anchor::TopRight, {-620, -560}, {180, 90})).handle();
    o.instagramLink =
        plainButton(page, "instagramLink", "IG", at(Anchor::TopRight, {-420, -560}, {180, 90}))
            .handle();
    o.openTg =
        plainButton(page, "openTg", "TG", at(Anchor::TopRight, {-220, -560}, {180, 90})).handle();
    o.supportButton = titledButton(page, "supportButton", "supportButtonTitle",
                                   at(Anchor::Bottom, {0, 80}, {420, 100}))
                          .handle();
    // Opens the support window; the button beside it writes an e-mail instead.
    o.supportChatButton = titledButton(page, "supportChatButton", "supportChatButtonTitle",
                                       at(Anchor::Bottom, {480, 80}, {420, 100}))
                              .handle();
}

// Builds the support chat window, hidden at first. It belongs to the logged-in group, so hiding
// that group hides the chat as well, whatever its own active flag says.
void buildSupportWindow(GameObject& group, MenuObjects& o) {
    GameObject& shade = window(group, "supportObj", {1200, 860});
    shade.setActive(false);
    o.supportObj = shade.handle();
    // window() returns the outer shade, so the content has to go into its "Window" child. The
    // shade is already inactive here, and the lookup relies on find() still reaching its children.
    GameObject& w = *shade.find("Window");
    ui::label(w, "supportTitle", "", 44, Align::Top, at(Anchor::Top, {0, -20}, {1100, 70}));
    ui::label(w, "supportDontDropTitle", "", 26, Align::Top, at(Anchor::Top, {0, -90}, {1100, 50}));
    ui::ScrollList list =
        ui::scrollList(w, "supportMessagesScrollRect", at(Anchor::Center, {0, 10}, {1100, 540}), 8);
    o.supportMessagesScrollRect = &list.scroll;
    // The list creates its content object under a name of its own; it is renamed to the name the
    // rest of the menu uses. Messages belong under this object, not under the scroll rect.
    list.content.setName("supportMessagesContentObj");
    o.supportMessagesContentObj = list.content.handle();
    // Sits inside the list's content, beside any messages added later, so code that clears the
    // content by removing all children would remove this label too.
    ui::label(list.content, "supportNoMessagesTitle", "", 30, Align::Center,
              at(Anchor::Top, {0, 0}, {1080, 120}));
    ui::InputField& field = ui::inputField(w, "supportMessagesInputField", "",
                                           at(Anchor::BottomLeft, {40, 40}, {820, 90}));
    // The placeholder is reached through a handle that may be empty, hence the test. Its object
    // gets a name of its own so that its text can be set by name like the other captions.
    if (auto* placeholder = field.placeholder.get())
        placeholder->gameObject().setName("supportMessagesInputFieldPlaceholder");
    o.supportMessagesInputField = &field;
    o.supportSendMessage =
        plainButton(w, "supportSendMessage", ">", at(Anchor::BottomRight, {-40, 40}, {240, 90}))
            .handle();
}

// Builds two separate windows, both hidden at first: a text-only one for an update in progress,
// and one that offers a link and can be closed. They hang from the canvas root, so they can appear
// while the logged-in group is hidden.
void buildUpdatePanels(GameObject& root, MenuObjects& o) {
    GameObject& updating = window(root, "updatingProcess", {1100, 500});
    updating.setActive(false);
    o.updatingProcess = updating.handle();
    o.updatingProcessText = ui::label(*updating.find("Window"), "updatingProcessText", "", 32,
                                      Align::Center, ui::fill(30))
                                .gameObject()
                                .handle();

    GameObject& update = window(root, "updatePanel", {1100, 600});
    update.setActive(false);
    o.updatePanel = update.handle();
    GameObject& w = *update.find("Window");
    ui::label(w, "updateTitle", "", 48, Align::Top, at(Anchor::Top, {0, -30}, {1000, 80}));
    ui::label(w, "updateText", "", 32, Align::Center, at(Anchor::Center, {0, 40}, {1000, 200}));
    o.updateLink = titledButton(w, "updateLink", "updateDownloadTitle",
                                at(Anchor::Bottom, {0, 50}, {520, 110}))
                       .handle();
    o.updateClose =
        plainButton(w, "updateClose", "X", at(Anchor::TopRight, {-20, -20}, {90, 90})).handle();
}

// Builds the connection problem window, hidden at first and independent of the logged-in group.
void buildBadConnection(GameObject& root, MenuObjects& o) {
    GameObject& shade = window(root, "badConnectionObj", {1300, 760});
    shade.setActive(false);
    o.badConnectionObj = shade.handle();
    GameObject& w = *shade.find("Window");
    // Title and text start with the English captions instead of empty strings, so the window is
    // readable even if it is shown before any code has set its texts. Handles to both are kept so
    // they can be replaced.
    o.badConnectionTitle = ui::label(w, "badConnectionTitle", std::string(kBadConnectionTitle.en),
                                     44, Align::Top, at(Anchor::Top, {0, -30}, {1200, 70}))
                               .gameObject()
                               .handle();
    o.badConnectionText = ui::label(w, "badConnectionText", std::string(kBadConnectionText.en), 30,
                                    Align::TopLeft, at(Anchor::Center, {0, 30}, {1200, 460}))
                              .gameObject()
                              .handle();
    GameObject& reconnect = titledButton(w, "reconnectButton", "reconnectText",
                                         at(Anchor::Bottom, {0, 40}, {480, 110}));
    o.reconnectButton = reconnect.handle();
    // Finds the caption under its new name: titledButton() has already renamed it from "Caption".
    // The name here must match the one passed above.
    o.reconnectText = reconnect.find("reconnectText")->handle();
}

// Lays out its own shade instead of calling window(), because here the area around the window is
// itself a button that can close the popup.
void buildPopup(GameObject& root, MenuObjects& o) {
    GameObject& shade = ui::panel(root, "popupPanel", ui::fill());
    shade.setActive(false);
    o.popupPanel = shade.handle();
    GameObject& background =
        ui::button(shade, "popupPanelCloseBackground", "", {}, ui::fill()).gameObject();
    // The dark tint goes on the full-screen button; the panel around it is given no colour, so the
    // screen isn't darkened twice. The window is created after the button so that it lies over it.
    background.get<ui::Image>()->color = kShade;
    o.popupPanelCloseBackground = background.handle();
    GameObject& w = ui::panel(shade, "Window", at(Anchor::Center, {0, 0}, {1100, 600}), kPanel);
    o.popupTitle =
        ui::label(w, "popupTitle", "", 44, Align::Top, at(Anchor::Top, {0, -30}, {1000, 70}))
            .gameObject()
            .handle();
    o.popupText =
        ui::label(w, "popupText", "", 32, Align::Center, at(Anchor::Center, {0, -20}, {1000, 400}))
            .gameObject()
            .handle();
    o.popupPanelClose =
        plainButton(w, "popupPanelClose", "X", at(Anchor::TopRight, {-20, -20}, {90, 90})).handle();
}

// Unlike the other windows this one is left active, so it shows until other code hides it. Its
// texts carry both languages at once and don't depend on the language switch.
void buildPolicy(GameObject& root, MenuObjects& o) {
    GameObject& shade = window(root, "policyPanel", {1200, 640});
    o.policyPanel = shade.handle();
    GameObject& w = *shade.find("Window");
    ui::label(w, "policyText", "Privacy Policy / Политика конфиденциальности", 40, Align::Center,
              at(Anchor::Top, {0, -60}, {1100, 200}));
    o.policyLink = plainButton(w, "policyLink", "Privacy Policy / Политика",
                               at(Anchor::Center, {0, -40}, {700, 100}))
                       .handle();
    GameObject& accept =
        plainButton(w, "policyAccept", "OK", at(Anchor::Bottom, {0, 50}, {420, 110}), 40);
    accept.get<ui::Image>()->color = kAccent;
    o.policyAccept = accept.handle();
}

}  // namespace

// Creates the button with empty text, then renames its label object from "Caption" to captionName.
// Afterwards a search for "Caption" in this button finds nothing; use captionName, as
// buildBadConnection() does.
GameObject& titledButton(GameObject& parent, std::string name, std::string captionName,
                         const ui::Placement& placement, int fontSize) {
    ui::Button& b = ui::button(parent, std::move(name), "", {}, placement, fontSize);
    if (GameObject* caption = b.gameObject().find("Caption"))
        caption->setName(std::move(captionName));
    return b.gameObject();
}

GameObject& plainButton(GameObject& parent, std::string name, std::string caption,
                        const ui::Placement& placement, int fontSize) {
    return ui::button(parent, std::move(name), std::move(caption), {}, placement, fontSize)
        .gameObject();
}

// Returns the shade, not the inner window: switching the shade on or off takes the whole window
// with it, while content is added to the child named "Window".
GameObject& window(GameObject& parent, std::string name, Vec2 size) {
    GameObject& shade = ui::panel(parent, std::move(name), ui::fill(), kShade);
    ui::panel(shade, "Window", at(Anchor::Center, {0, 0}, size), kPanel);
    return shade;
}

// Creation order matters: the opaque background comes first so that everything else lies over it,
// and the loading screen comes last among the canvas children so that it covers them all. A new
// panel belongs between the two.
MenuObjects buildMenuViews(Engine& engine) {
    MenuObjects o;
    GameObject& root = ui::canvas(engine, "MenuCanvas");
    o.canvas = root.handle();
    ui::panel(root, "Background", ui::fill(), kBackdrop);

    // Parent of both pages and the support window, so one switch hides them together. The panels
    // built on root below stay independent of it.
    GameObject& group = ui::panel(root, "_showWhenLoggedIn", ui::fill());
    o.showWhenLoggedIn = group.handle();
    buildPlayPage(group, o);
    buildSettingsPage(group, o);
    buildSupportWindow(group, o);

    buildUpdatePanels(root, o);
    buildBadConnection(root, o);
    buildPopup(root, o);
    buildPolicy(root, o);
    // The region chooser's place; empty (nothing drawn, no pointer taken) until it is built.
    GameObject& regions = ui::panel(root, "RegionsPanel", ui::fill());
    regions.setActive(false);
    o.RegionsPanel = regions.handle();

    // Left active, so the menu starts out covered until other code hides this object.
    GameObject& loading = ui::panel(root, "loadingScreenObj", ui::fill(), kBackdrop);
    ui::label(loading, "loadingText", "ROTLAN", ui::theme::kLoadingTitleSize, Align::Center,
              at(Anchor::Center, {0, 90}, {1400, 200}));
    ui::spinner(loading, "loadingIndicator", at(Anchor::Center, {0, -120}, {140, 140}));
    o.loadingScreenObj = loading.handle();

    // Created directly in the engine, not under the canvas, so hiding menu panels doesn't affect
    // it. The clip is only assigned here; playing it is left to the holder of the handle.
    GameObject& click = engine.create("ClickSound");
    click.add<AudioSource>().setClip("click");
    o.ClickSound = click.handle();
    return o;
}

}  // namespace rot::menu
