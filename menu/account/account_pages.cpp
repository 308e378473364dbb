/*
 * Drives the account panel once its views exist: taps switch between pages, send the login and
 * registration forms over the menu's socket, or change the stored key. The server's "profile"
 * event resets the panel to its main page and updates the account number and login. Each way of
 * changing the key ends in switchKey, which stores it under "userToken" and reloads the Lobby
 * scene. The stored keys are copied into their labels only on a tap and are blanked again whenever
 * the overlays return. The panel's state lives in the view objects and the settings, not in
 * members of its own.
 */
#include "menu/account/account_pages.h"

#include <optional>

#include "game/widgets.h"
#include "menu/account/account_rules.h"
#include "menu/captions.h"
#include "menu/mail/mail_panels.h"
#include "menu/menu_socket_io.h"
#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"
#include "platform/settings/settings_store.h"

namespace rot::menu {

namespace {

using game::Language;

// These captions are picked by language in the code below, for popups and composed text, whereas
// kCaptions pairs its texts with named labels.
constexpr Caption kErrorTitle{"", "Error!", "Ошибка!"};
constexpr Caption kEnterLogin{"", "Please, enter the login.", "Пожалуйста, введите логин."};
constexpr Caption kEnterPassword{"", "Please, enter the password.", "Пожалуйста, введите пароль."};
constexpr Caption kInformation{
    "",
    "You can access your account with a key, or a login and password. We advise you to save your "
    "account so that you can access it in the future. Do not tell anyone your key and password.",
    "Доступ к аккаунту можно получить с помощью ключа, либо логина и пароля. Советуем сохранить "
    "аккаунт, чтобы в будущем иметь к нему доступ. Никому не говорите свой ключ и пароль."};
// Ends in a space because the login is appended directly: "bob" gives "Your login: bob".
constexpr Caption kYourLogin{"", "Your login: ", "Ваш логин: "};

// The first text of each entry is the name a label receives in buildViews. Rename one there and
// its entry here has to follow.
constexpr Caption kCaptions[] = {
    {"AccountButtonText", "Access Key", "Ключ аккаунта"},
    {"AccountKeyTitle", "Access Key", "Ключ аккаунта"},
    {"AccountSaveTitle", "Save Account", "Сохранение аккаунта"},
    {"AccountLoginTitle", "Login", "Вход"},
    {"AccountSaveButtonText", "Save account", "Сохранить аккаунт"},
    {"LoginIntoAnotherAccount", "Login into another account", "Войти в другой аккаунт"},
    {"LoginTitle", "Enter login:", "Введите логин:"},
    {"Login2Title", "Enter login:", "Введите логин:"},
    {"PassTitle", "Enter password:", "Введите пароль:"},
    {"Pass2Title", "Enter password:", "Введите пароль:"},
    {"Pass3Title", "Enter password again:", "Повторите пароль:"},
    {"LoginButtonTitle", "Login", "Войти"},
    {"RegisterButtonTitle", "Save", "Сохранить"},
    {"BackText1", "Back", "Назад"},
    {"BackText2", "Back", "Назад"},
    {"BackText3", "Back", "Назад"},
    {"text1", "Your current key (keep this key in a safe place):",
     "Ваш текущий ключ (сохраните его где-нибудь в надежном месте):"},
    {"text2", "NEVER SHOW YOUR KEY TO ANYBODY!", "НИКОМУ НЕ ПОКАЗЫВАЙТЕ СВОЙ КЛЮЧ!"},
    {"text3", "Having a lot of accounts is forbidden and punishable by a ban.",
     "Иметь много аккаунтов запрещено и карается баном."},
    {"text4", "The first key when the application was installed:",
     "Первый ключ, когда приложение было установлено:"},
    {"text5", "To change the current account, enter another key:",
     "Чтобы подключиться к другому аккаунту, введите его ключ:"},
    {"ConnectButtonText", "Connect", "Подключить"},
    {"keyHidderText1", "> Click to see the key <", "> Нажмите, чтобы увидеть ключ <"},
    {"keyHidderText2", "> Click to see the key <", "> Нажмите, чтобы увидеть ключ <"},
    {"keyWarningTitle", "Please read it carefully!", "Прочтите перед работой с ключом!"},
    {"keyWarningText",
     "It is FORBIDDEN to give your account details to other players. If you violate this rule, "
     "your account will be blocked.\n\nYour access key gives you full access to your "
     "characters!\n\nIf you give a key to another player, you risk losing all your stuff!\n\nIf "
     "you give a key to another player and that player breaks the rules of the game, your "
     "account may be blocked because of the connection with that player!\n\nDon't give your key "
     "to anyone, not even your friends!",
     "ЗАПРЕЩЕНО передавать аккаунт другим игрокам. В случае нарушения этого правила, аккаунт "
     "будет заблокирован.\n\nВаш ключ аккаунта предоставляет полный доступ к вашим "
     "персонажам!\n\nЕсли вы дадите ключ другому игроку, вы рискуете потерять все ваши "
     "вещи!\n\nЕсли вы дадите ключ другому игроку, и этот игрок нарушит правила игры, ваш "
     "аккаунт может быть заблокирован из-за связи с этим игроком!\n\nНе давайте никому свой "
     "ключ, даже друзьям!\n"},
};

void clear(const Handle<ui::InputField>& field) {
    if (auto* f = field.get()) f->setText("");
}

// Removes every space from the field, shows the result and returns it.
std::string spacesRemoved(const Handle<ui::InputField>& field) {
    // A missing field counts as empty, so the form's own checks stop the request.
    auto* f = field.get();
    if (!f) return {};
    f->setText(withoutSpaces(f->text()));
    // Read back from the field, so the text that is sent is the text the player sees.
    return f->text();
}

}  // namespace

std::span<const Caption> AccountPages::captions() const {
    return kCaptions;
}

void AccountPages::bindEvents(MenuEventBinder& binder) {
    binder.bind("profile", [this](const Json* data) { profile(data); });
}

// Needs the handles that buildViews fills, so it has to run after it.
void AccountPages::bindButtons() {
    onTap(AccountLoginButton, [this] {
        showPage(Page::Login);
        // The mail window may be absent. When present, its recovery panel is closed so that the
        // login page opens without it.
        if (auto* mail = menu().window<MailPanels>()) mail->showRecoverPanel(false);
    });
    onTap(AccountSaveButton, [this] { showPage(Page::Save); });
    // The loop variable is used only while binding. The stored callback captures just this, so no
    // pointer into the temporary list outlives the loop.
    for (const ObjectHandle* back : {&RegisterBackButton, &LoginBackButton, &AccountKeyBackButton})
        onTap(*back, [this] { showPage(Page::Main); });
    onTap(AccountKeyButton, [this] {
        // Covers the keys before the page appears, so a key revealed on an earlier visit is not
        // still on display.
        showKeyHiders();
        showPage(Page::Key);
    });
    onTap(ChangeKeyButton, [this] { ChangeKeyFunc(); });
    onTap(LoginButton, [this] { login2(); });
    onTap(RegisterButton, [this] { registerAccount(); });
    onTap(keyHidderButton1, [this] { revealKey(keyHidderObj1, CurrentKey, "userToken"); });
    onTap(keyHidderButton2, [this] { revealKey(keyHidderObj2, FirstKey, "firstUserToken"); });
    onTap(InfoButton1, [this] {
        // The language is looked up at the tap, not at binding, so the popup follows a later
        // change of language.
        const Language lang = game::languageOf(menu().lang());
        menu().popup(kInformationTitle.in(lang), kInformation.in(lang));
    });
}

// Opening either of these menu pages covers the keys again, even if the player left the key page
// without its back button.
void AccountPages::pageOpened(std::string_view page) {
    if (page == "play" || page == "settings") showKeyHiders();
}

ObjectHandle AccountPages::pageObject(Page page) const {
    switch (page) {
        case Page::Main:
            return AccountMain;
        case Page::Save:
            return AccountSave;
        case Page::Login:
            return AccountLogin;
        case Page::Key:
            return AccountKey;
    }
    // Reached only by a value outside the enum; the empty handle stands for no page.
    return {};
}

void AccountPages::setPageShown(Page page, bool shown) {
    game::show(pageObject(page), shown);
}

// Sets every page rather than just the old and new one, so the result does not depend on what was
// shown before.
void AccountPages::showPage(Page page) {
    for (Page p : {Page::Main, Page::Save, Page::Login, Page::Key}) setPageShown(p, p == page);
}

// Covering alone would leave a revealed key in the label underneath, so the text is removed as
// well.
void AccountPages::showKeyHiders() {
    game::show(keyHidderObj1, true);
    game::show(keyHidderObj2, true);
    game::setText(CurrentKey, "");
    game::setText(FirstKey, "");
}

// The key is read from the settings at the moment of the tap. Nothing here puts the overlay back;
// that is left to showKeyHiders.
void AccountPages::revealKey(const ObjectHandle& hider, const ObjectHandle& field,
                             std::string_view setting) {
    game::show(hider, false);
    game::setText(field, menu().settings().getString(setting));
}

// The key must be stored before the scene is loaded, since the reloaded menu logs in with the
// stored one.
void AccountPages::switchKey(const std::string& key) {
    menu().settings().setString("userToken", key);
    menu().loadScene("Lobby");
}

// Handles a single task, "keyLogin", whose string is the key itself. False tells the caller that
// the task was not handled here.
bool AccountPages::buttonClicked(std::string_view task, std::string_view string) {
    if (task != "keyLogin") return false;
    log::addSecret(std::string(string));
    switchKey(std::string(string));
    return true;
}

void AccountPages::ChangeKeyFunc() {
    auto* field = ChangeKey.get();
    if (!field || field->text().empty()) return;
    const std::string typed = field->text();
    // Registered before the length check, so a mistyped key is kept out of the log too.
    log::addSecret(typed);
    if (isTypedKeyAccepted(typed)) {
        switchKey(typed);
        return;
    }
    menu().loadScene("Lobby");  // the same key logs in again
}

// Only emptiness is checked here; the length rules apply to registration alone. Both fields are
// stripped first, so both show their final text even when the first check fails.
void AccountPages::login2() {
    const std::string login = spacesRemoved(LoginLogin);
    const std::string password = spacesRemoved(LoginPass);
    const Language lang = game::languageOf(menu().lang());
    if (login.empty()) {
        menu().popup(kErrorTitle.in(lang), kEnterLogin.in(lang));
        return;
    }
    if (password.empty()) {
        menu().popup(kErrorTitle.in(lang), kEnterPassword.in(lang));
        return;
    }
    // Without a socket nothing is sent, and the fields keep what was typed.
    if (menu().socket) menu().socket->emit("login2", Json{{"login", login}, {"pass", password}});
}

// The passwords are compared after their spaces are gone, so "ab cde" and "abc de" match and
// "abcde" is sent. The first failing rule is the only one reported.
void AccountPages::registerAccount() {
    const std::string login = spacesRemoved(RegisterLogin);
    const std::string password = spacesRemoved(RegisterPass);
    const std::string repeated = spacesRemoved(RegisterPass2);
    const Language lang = game::languageOf(menu().lang());
    if (const auto fault = registrationFault(login, password, repeated)) {
        menu().popup(kErrorTitle.in(lang), fault->in(lang));
        return;
    }
    if (menu().socket) menu().socket->emit("register", Json{{"login", login}, {"pass", password}});
}

// Handles a partial object: an absent "id", "login" or "token" leaves its part as it was. The
// page, the overlays and four form fields are reset in any case, while RegisterLogin keeps its
// text.
void AccountPages::profile(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warning("menu: \"profile\" is not an object; ignored");
        return;
    }
    // The key first: from here on no line can show it.
    std::optional<std::string> token;
    if (has(*data, "token")) {
        token = getString(*data, "token");
        if (token && !token->empty()) log::addSecret(*token);
    }
    showPage(Page::Main);
    showKeyHiders();
    clear(LoginLogin);
    clear(LoginPass);
    clear(RegisterPass);
    clear(RegisterPass2);
    if (has(*data, "id")) {
        if (const auto id = getId(*data, "id"))
            game::setText(characterID, "ID: " + idPattern(*id));
        else
            log::warning(
                "menu: \"profile\" has an \"id\" that is no whole number within 64 "
                "bits; the account number stays");
    }
    if (has(*data, "login")) {
        const auto login = getString(*data, "login");
        if (!login) {
            log::warning("menu: \"profile\" has a \"login\" that is not a text; ignored");
        } else {
            // The save button and the login line exclude each other: an empty login offers the
            // button, any other login shows the line.
            game::show(AccountSaveButtonObj, login->empty());
            game::show(AccountProfileLogin, !login->empty());
            if (!login->empty())
                game::setText(AccountProfileLogin,
                              kYourLogin.in(game::languageOf(menu().lang())) + *login);
        }
    }
    // Comes last because switchKey loads the scene anew. Presence is tested again because an empty
    // token variable can mean either an absent field or one that is not a text.
    if (has(*data, "token")) {
        // An empty key would be replaced by a new one at the next start, losing the account.
        if (!token || token->empty())
            log::warning(
                "menu: \"profile\" has a \"token\" that is not a non-empty text; the key "
                "stays");
        else
            switchKey(*token);
    }
}

}  // namespace rot::menu
