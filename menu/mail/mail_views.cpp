// The e-mail panels: the state panels in the lower half of the account's main page, the unlink
// process on the play page, key recovery over the account panel.
#include "game/components/time_to_text.h"
#include "menu/mail/mail_panels.h"
#include "menu/views/menu_view_kit.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

// The state panels' inner width, and the width and left edge of a right-hand button.
constexpr float kInner = 560;
constexpr float kHalf = 270;
// The left button covers 20 to 290 and this one 310 to 580, so a pair leaves a gap of 20 and ends
// where a 560 wide text starting at 20 ends.
constexpr float kRight = 310;

const Color kStatePanel{0.10f, 0.12f, 0.12f, 1};
const Color kUnlinkPanel{0.30f, 0.09f, 0.08f, 0.97f};

// An object the account window built, else `fallback` (with a line: the panels still work).
GameObject& placeOf(const MenuViewPlaces& places, std::string_view name, GameObject& fallback) {
    // buildViews passes the play page as the fallback, so a missing account object costs the
    // panels their place, not a null reference.
    if (GameObject* o = places.root.findDeep(name)) return *o;
    log::error("menu: the e-mail panels found no \"" + std::string(name) + "\"");
    return fallback;
}

// Tops are negative and go down from the panel's top left corner: a text at -10 with height 80
// ends at -90, so the next one can start at -95. The label is created empty and gets its caption
// later.
ui::Label& text(GameObject& panel, std::string name, float top, float height, int size,
                float left = 20, float width = kInner) {
    ui::Label& l = ui::label(panel, std::move(name), "", size, Align::TopLeft,
                             at(Anchor::TopLeft, {left, top}, {width, height}));
    // Lets the font size fall to 12 where a caption is too long for its fixed box, as the same box
    // has to hold both the English and the Russian text.
    l.bestFit = true;
    l.bestFitMin = 12;
    return l;
}

ui::InputField& input(GameObject& panel, std::string name, float top) {
    return ui::inputField(panel, std::move(name), "", at(Anchor::TopLeft, {20, top}, {kInner, 66}));
}

// The button's object and its title object get separate names, so the caption can be set on the
// title. The accent relies on titledButton having put an Image on the button object itself.
ObjectHandle button(GameObject& panel, std::string name, std::string caption, float left, float top,
                    float width = kHalf, bool accent = false) {
    GameObject& b = titledButton(panel, std::move(name), std::move(caption),
                                 at(Anchor::TopLeft, {left, top}, {width, 70}), 26);
    if (accent) b.get<ui::Image>()->color = kAccent;
    return b.handle();
}

// The timeToText component sits on the label's own object, so the one handle returned reaches both
// the text and the component.
ObjectHandle countdown(GameObject& panel, std::string name, const ui::Placement& placement) {
    ui::Label& l = ui::label(panel, std::move(name), "", 40, Align::Center, placement);
    l.color = {1, 0.85f, 0.2f, 1};
    l.gameObject().add<game::timeToText>();
    return l.gameObject().handle();
}

// Each state panel fills the whole area, so they all lie in the same place and start hidden; two
// active at once would cover each other.
GameObject& statePanel(GameObject& area, std::string name) {
    GameObject& p = ui::panel(area, std::move(name), ui::fill(), kStatePanel);
    p.setActive(false);
    return p;
}

// A panel of the code a mail brought: titles, the code's field, Confirm and Cancel, a hint.
void codePanel(GameObject& p, const std::string& title, const std::string& title2,
               const std::string& hint, const std::string& field, const std::string& ok,
               const std::string& cancel, Handle<ui::InputField>& fieldOut, ObjectHandle& okOut,
               ObjectHandle& cancelOut) {
    // From the top down: the title ends at -80, the second title runs from -85 to -121, the field
    // from -125 to -191, the buttons from -205 to -275 and the hint from -290 to -390. That just
    // fits the 400 high area, so a taller row means moving those below it.
    text(p, title, -10, 70, 24);
    text(p, title2, -85, 36, 22);
    fieldOut = &input(p, field, -125);
    // The title's name is derived from the button's: "confirmMailButton" gives
    // "confirmMailButtonTitle". A caption for the button has to use that derived name.
    okOut = button(p, ok, ok + "Title", 20, -205, kHalf, true);
    cancelOut = button(p, cancel, cancel + "Title", kRight, -205);
    text(p, hint, -290, 100, 18);
}

}  // namespace

// Creates the objects and keeps handles to them; captions and click handlers are set elsewhere.
// The account window has to build first, because its pages are looked up here by name, which is
// why buildMenuScene adds AccountPages before MailPanels.
void MailPanels::buildViews(const MenuViewPlaces& places) {
    GameObject& main = placeOf(places, "AccountMain", places.playPage);
    GameObject& login = placeOf(places, "AccountLogin", places.playPage);
    GameObject& accountPanel = placeOf(places, "AccountPanel", places.playPage);

    recoverKeyOpen = titledButton(main, "recoverKeyOpen", "recoverKeyOpenTitle",
                                  at(Anchor::TopLeft, {330, -160}, {280, 70}), 26)
                         .handle();
    recoverButton2 = titledButton(login, "recoverButton2", "recoverButton2Title",
                                  at(Anchor::Top, {0, -500}, {420, 70}), 26)
                         .handle();
    // The sign is a single envelope character, so it needs no caption in either language. It
    // starts hidden.
    ui::Label& sign = ui::label(main, "emailDelaySign", "\u2709", 44, Align::Center,
                                at(Anchor::TopRight, {-30, -20}, {70, 50}));
    sign.color = {1, 0.85f, 0.2f, 1};
    sign.gameObject().setActive(false);
    emailDelaySign = sign.gameObject().handle();

    // One 600 by 400 area holds the five state panels. It stays active itself; only the panels
    // inside it are switched.
    GameObject& area = ui::panel(main, "MailArea", at(Anchor::TopLeft, {20, -335}, {600, 400}));

    GameObject& save = statePanel(area, "saveMailPanel");
    saveMailPanel = save.handle();
    text(save, "saveMailTitle", -10, 80, 26);
    text(save, "saveMailTitle2", -95, 90, 21);
    saveMailInput = &input(save, "saveMailInput", -200);
    // Left 110 centres the 380 wide button: 110 remains on either side of it in the 600 wide area.
    saveMailSave = button(save, "saveMailSave", "saveMailSaveTitle", 110, -290, 380, true);

    GameObject& confirm = statePanel(area, "confirmMailPanel");
    confirmMailPanel = confirm.handle();
    codePanel(confirm, "confirmMailTitle", "confirmMailTitle2", "confirmMailTitle3",
              "confirmMailInput", "confirmMailButton", "confirmMailCancel", confirmMailInput,
              confirmMailButton, confirmMailCancel);

    GameObject& delay = statePanel(area, "delayMailPanel");
    delayMailPanel = delay.handle();
    // This title gets 150 of height, more than the other panels' titles, since the "mail" handler
    // sets it in a longer form.
    delayMailTitle = text(delay, "delayMailTitle", -10, 150, 22).gameObject().handle();
    text(delay, "delayMailTitle1", -165, 40, 20);
    delayMailTime = countdown(delay, "delayMailTime", at(Anchor::Top, {0, -210}, {kInner, 56}));
    text(delay, "delayMailTitle2", -270, 60, 17);
    // With the default width of 270, left 165 centres the button in the area.
    delayMailCancel = button(delay, "delayMailCancel", "delayMailCancelTitle", 165, -330);

    GameObject& options = statePanel(area, "mailOptionsPanel");
    mailOptionsPanel = options.handle();
    text(options, "mailOptionsTitle", -10, 50, 24);
    mailOptionsReset = button(options, "mailOptionsReset", "mailOptionsResetTitle", 20, -70);
    mailOptionsResetMail =
        button(options, "mailOptionsResetMail", "mailOptionsResetMailTitle", kRight, -70);
    // Placed under the right-hand button alone: it takes that button's left edge and width, and
    // starts 5 below its lower edge at -140.
    text(options, "mailOptionsResetMailTitle2", -145, 36, 18, kRight, kHalf);
    // Hidden separately from the options panel around it, so showing the options does not by
    // itself show this box.
    GameObject& info = ui::panel(options, "recentKeyChangeInfo",
                                 at(Anchor::TopLeft, {20, -195}, {kInner, 130}), kPanel);
    info.setActive(false);
    recentKeyChangeInfo = info.handle();
    recentKeyChangeInfoText =
        ui::label(info, "recentKeyChangeInfoText", "", 22, Align::Center, ui::fill(8))
            .gameObject()
            .handle();

    GameObject& reset = statePanel(area, "resetConfirmPanel");
    resetConfirmPanel = reset.handle();
    // The numbers in these names are one lower than in the confirm panel: the second title is
    // "resetConfirmTitle1" and the hint "resetConfirmTitle2".
    codePanel(reset, "resetConfirmTitle", "resetConfirmTitle1", "resetConfirmTitle2",
              "resetConfirmInput", "resetConfirmButton", "resetConfirmCancel", resetConfirmInput,
              resetConfirmButton, resetConfirmCancel);

    // The unlink process, on the play page beside the account panel.
    GameObject& unlink = ui::panel(places.playPage, "mailResetProcessPanel",
                                   at(Anchor::Top, {330, -160}, {900, 340}), kUnlinkPanel);
    // Its parent is the play page, not the mail area, so switching the state panels or the account
    // panel does not affect it.
    unlink.setActive(false);
    mailResetProcessPanel = unlink.handle();
    ui::label(unlink, "mailResetProcessTitle", "", 28, Align::Center,
              at(Anchor::Top, {0, -15}, {860, 60}));
    mailResetProcessTimer =
        countdown(unlink, "mailResetProcessTimer", at(Anchor::Top, {0, -80}, {860, 60}));
    ui::label(unlink, "mailResetProcessWarning", "", 22, Align::Center,
              at(Anchor::Top, {0, -145}, {860, 80}))
        .color = {1, 0.75f, 0.7f, 1};
    mailResetProcessCancel =
        titledButton(unlink, "mailResetProcessCancel", "mailResetProcessCancelTitle",
                     at(Anchor::Bottom, {0, 20}, {440, 76}), 28)
            .handle();

    // Key recovery covers the account panel's pages.
    GameObject& recover = ui::panel(accountPanel, "recoverKeyPanel", ui::fill(), kPanel);
    recover.setActive(false);
    recoverKeyPanel = recover.handle();
    // The recovery texts pass their own left edge and width, 30 and 580, to line up with the field
    // below instead of using the state panels' 20 and 560.
    text(recover, "recoverKeyTitle", -60, 90, 28, 30, 580);
    text(recover, "recoverKeyTitle1", -160, 80, 24, 30, 580);
    recoverKeyInput =
        &ui::inputField(recover, "recoverKeyInput", "", at(Anchor::TopLeft, {30, -260}, {580, 66}));
    // Made with titledButton directly, because the local button helper fixes the anchor to the top
    // left and the height to 70, while this one is centred and 86 high.
    GameObject& recoverButton = titledButton(recover, "recoverKeyButton", "recoverKeyButtonTitle",
                                             at(Anchor::Top, {0, -360}, {420, 86}), 32);
    recoverButton.get<ui::Image>()->color = kAccent;
    recoverKeyButton = recoverButton.handle();
    recoverMailBack = titledButton(recover, "recoverMailBack", "recoverMailBackTitle",
                                   at(Anchor::BottomLeft, {30, 30}, {260, 80}))
                          .handle();
}

}  // namespace rot::menu
