// The account panel, the left column of the play page: four pages, one shown at a time.
#include "menu/account/account_pages.h"
#include "menu/views/menu_view_kit.h"
#include "platform/ui/ui_builder.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

// The panel's width and the width of what stands in it; the play page's middle stays free.
constexpr float kWidth = 640;
// The panel's 640 less a margin of 30 on each side.
constexpr float kInner = 580;

const Color kWarning{1.0f, 0.45f, 0.40f, 1};
const Color kHider{0.30f, 0.24f, 0.08f, 1};

// Adds a caption line at the left margin. It starts without text, and its name is the key to its
// entry in the captions table. Text too wide for the box may shrink down to size 14, which leaves
// room for longer translations.
ui::Label& text(GameObject& page, std::string name, float top, float height, int size = 26,
                Align align = Align::Left) {
    ui::Label& l = ui::label(page, std::move(name), "", size, align,
                             at(Anchor::TopLeft, {30, top}, {kInner, height}));
    l.bestFit = true;
    l.bestFitMin = 14;
    return l;
}

// Fields share the left margin and a height of 66. Only the typed key asks for a narrower one, to
// leave room for its button.
ui::InputField& field(GameObject& page, std::string name, float top, float width = kInner) {
    return ui::inputField(page, std::move(name), "", at(Anchor::TopLeft, {30, top}, {width, 66}));
}

// Each page fills the whole panel, so the pages lie over one another and showPage has to pick one.
// The title argument is the label's name, not its text.
GameObject& page(GameObject& panel, std::string name, std::string title) {
    GameObject& p = ui::panel(panel, std::move(name), ui::fill());
    ui::label(p, std::move(title), "", 40, Align::Top, at(Anchor::Top, {0, -18}, {kInner, 56}));
    return p;
}

GameObject& back(GameObject& page, std::string name, std::string caption) {
    return titledButton(page, std::move(name), std::move(caption),
                        at(Anchor::BottomLeft, {30, 30}, {260, 80}));
}

// A key shown in a field, with an overlay over it that a tap takes away.
void keyField(GameObject& page, float top, std::string field, std::string hider, std::string button,
              std::string caption, ObjectHandle& fieldOut, ObjectHandle& hiderOut,
              ObjectHandle& buttonOut) {
    // Uses the field's name before the label below moves it away; swapping the two would lose the
    // name.
    GameObject& box = ui::panel(page, field + "Box", at(Anchor::TopLeft, {30, top}, {kInner, 56}),
                                {0.05f, 0.06f, 0.06f, 1});
    ui::Label& key = ui::label(box, std::move(field), "", 28, Align::Center, ui::fill(6));
    key.setRichText(false);  // a key is drawn as written
    fieldOut = key.gameObject().handle();
    // Has the same place and size as the box and is added after it, so that it covers the key.
    GameObject& overlay =
        ui::panel(page, std::move(hider), at(Anchor::TopLeft, {30, top}, {kInner, 56}), kHider);
    hiderOut = overlay.handle();
    // The button fills the overlay, so a tap anywhere on it counts. The caption is copied rather
    // than moved, because the lookup below still needs it.
    GameObject& tap = titledButton(overlay, std::move(button), caption, ui::fill(), 26);
    tap.get<ui::Image>()->color = kHider;
    if (GameObject* c = tap.find(caption)) c->get<ui::Label>()->color = {1, 0.85f, 0.2f, 1};
    buttonOut = tap.handle();
}

}  // namespace

// Builds the panel and stores the handles that the button bindings and the "profile" handler work
// through. Positions count down from the top left corner, so a lower row has a more negative y.
void AccountPages::buildViews(const MenuViewPlaces& places) {
    GameObject& panel = ui::panel(places.playPage, "AccountPanel",
                                  at(Anchor::TopLeft, {30, -30}, {kWidth, 1020}), kPanel);
    AccountPanel = panel.handle();

    // Main page: the account number, the login or the save button, the ways to the other pages.
    // The e-mail panels and the saved keys fill its lower part.
    GameObject& main = ui::panel(panel, "AccountMain", ui::fill());
    AccountMain = main.handle();
    characterID = ui::label(main, "characterID", "", 34, Align::Left,
                            at(Anchor::TopLeft, {30, -20}, {kInner, 50}))
                      .gameObject()
                      .handle();
    ui::Label& login = text(main, "AccountProfileLogin", -75, 50, 30);
    login.setRichText(false);  // the player's own text
    // Hidden until "profile" brings a login. This line and the save button below share the same
    // strip of the page, and only one of them should be visible.
    login.gameObject().setActive(false);
    AccountProfileLogin = login.gameObject().handle();
    // The holder, not the button, is what gets shown and hidden; the button fills it and follows
    // along.
    GameObject& saveHolder =
        ui::panel(main, "AccountSaveButtonObj", at(Anchor::TopLeft, {30, -72}, {400, 68}));
    saveHolder.setActive(false);
    AccountSaveButtonObj = saveHolder.handle();
    GameObject& save =
        titledButton(saveHolder, "AccountSaveButton", "AccountSaveButtonText", ui::fill(), 30);
    save.get<ui::Image>()->color = kAccent;
    AccountSaveButton = save.handle();
    AccountKeyButton = titledButton(main, "AccountKeyButton", "AccountButtonText",
                                    at(Anchor::TopLeft, {30, -160}, {280, 70}), 30)
                           .handle();
    AccountLoginButton = titledButton(main, "AccountLoginButton", "LoginIntoAnotherAccount",
                                      at(Anchor::TopLeft, {30, -245}, {480, 70}), 26)
                             .handle();
    // Its right edge, 540 + 70 = 610, lines up with the end of the inner width, 30 + 580.
    InfoButton1 =
        plainButton(main, "InfoButton1", "i", at(Anchor::TopLeft, {540, -245}, {70, 70}), 36)
            .handle();

    // Registration.
    GameObject& reg = page(panel, "AccountSave", "AccountSaveTitle");
    AccountSave = reg.handle();
    text(reg, "LoginTitle", -100, 40);
    // A row takes 130 units: the caption at -100, the field from -145 to -211, and the next
    // caption at -230.
    RegisterLogin = &field(reg, "RegisterLogin", -145);
    text(reg, "PassTitle", -230, 40);
    RegisterPass = &field(reg, "RegisterPass", -275);
    text(reg, "Pass3Title", -360, 40);
    RegisterPass2 = &field(reg, "RegisterPass2", -405);
    GameObject& registerButton = titledButton(reg, "RegisterButton", "RegisterButtonTitle",
                                              at(Anchor::Top, {0, -520}, {420, 90}), 34);
    registerButton.get<ui::Image>()->color = kAccent;
    RegisterButton = registerButton.handle();
    RegisterBackButton = back(reg, "RegisterBackButton", "BackText1").handle();

    // Login with a login and password.
    GameObject& in = page(panel, "AccountLogin", "AccountLoginTitle");
    AccountLogin = in.handle();
    // Named apart from the registration page's "LoginTitle", so each label has its own entry in
    // the captions table.
    text(in, "Login2Title", -100, 40);
    LoginLogin = &field(in, "LoginLogin", -145);
    text(in, "Pass2Title", -230, 40);
    LoginPass = &field(in, "LoginPass", -275);
    GameObject& loginButton = titledButton(in, "LoginButton", "LoginButtonTitle",
                                           at(Anchor::Top, {0, -390}, {420, 90}), 34);
    loginButton.get<ui::Image>()->color = kAccent;
    LoginButton = loginButton.handle();
    LoginBackButton = back(in, "LoginBackButton", "BackText2").handle();

    // The access key page.
    GameObject& key = page(panel, "AccountKey", "AccountKeyTitle");
    AccountKey = key.handle();
    text(key, "text1", -80, 60, 24);
    // Fills three handles at once: the key's label, the overlay and the button on it. The pairing
    // matters, because revealKey is bound with the overlay and label of the same key.
    keyField(key, -145, "CurrentKey", "keyHidderObj1", "keyHidderButton1", "keyHidderText1",
             CurrentKey, keyHidderObj1, keyHidderButton1);
    text(key, "text2", -205, 40, 24).color = kWarning;
    text(key, "text3", -245, 40, 20);
    text(key, "text4", -290, 50, 24);
    keyField(key, -345, "FirstKey", "keyHidderObj2", "keyHidderButton2", "keyHidderText2", FirstKey,
             keyHidderObj2, keyHidderButton2);
    text(key, "text5", -405, 50, 24);
    // The field ends at 30 + 380 = 410. The button starts at 420 and ends at 610, the inner right
    // edge.
    ChangeKey = &field(key, "ChangeKey", -460, 380);
    ChangeKeyButton = titledButton(key, "ChangeKeyButton", "ConnectButtonText",
                                   at(Anchor::TopLeft, {420, -460}, {190, 66}), 26)
                          .handle();
    text(key, "keyWarningTitle", -545, 44, 28).color = {1, 0.85f, 0.2f, 1};
    // The block ends at -892. The back button's top is at -910, since the panel is 1020 high and
    // the button takes 80 above a margin of 30, so 18 units stay free between them.
    ui::Label& warning = text(key, "keyWarningText", -592, 300, 19, Align::TopLeft);
    warning.bestFit = true;
    AccountKeyBackButton = back(key, "AccountKeyBackButton", "BackText3").handle();

    // Secrets are shown as stars while typed.
    for (auto* secret : {RegisterPass.get(), RegisterPass2.get(), LoginPass.get(), ChangeKey.get()})
        secret->setMasked(true);
    // Has to follow the building of the four pages, because it reaches them through the handles
    // set above. Until this call nothing here has hidden the other three.
    showPage(Page::Main);
}

}  // namespace rot::menu
