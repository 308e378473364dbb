// The account panel: pages and overlays, the three key switches, login, registration and
// "profile".
#include "menu/account/account_pages.h"
#include "menu/mail/confirm_window.h"
#include "menu/mail/mail_panels.h"
#include "menu/saved_keys/saved_keys.h"
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

// Three keys that share the valid form but differ in value, so each check can tell which one was
// used: kKey is the current key, kFirst the first one, kOther the one switched to.
const std::string kKey = "0123456789ABCDEF0123456789ABCDEF";
const std::string kFirst = "FEDCBA9876543210FEDCBA9876543210";
const std::string kOther = "00112233445566778899AABBCCDDEEFF";

class AccountPagesTest : public MenuSceneTest {
  protected:
    // Filled before any test body runs, because the menu is started inside the tests and must find
    // the keys, the language and the server already stored.
    AccountPagesTest() {
        store.setString("userToken", kKey);
        store.setString("firstUserToken", kFirst);
        store.setString("acceptedPolicy", "accepted");
        store.setString("lang", "EN");
        store.setInt("server", 1);
    }
    // Which of the four pages show.
    std::string pages() {
        // Names are joined with a space, so two pages showing at once give "AccountMain
        // AccountSave" and fail a comparison with either name.
        std::string out;
        for (const char* p : {"AccountMain", "AccountSave", "AccountLogin", "AccountKey"})
            if (shown(p)) out += std::string(out.empty() ? "" : " ") + p;
        return out;
    }
    std::vector<std::string> lines;
    void captureLog() {
        // The sink is global and holds this fixture's address. It must not outlive the fixture,
        // which is why the destructor takes it away, also for tests that never set it.
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    bool logged(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    ~AccountPagesTest() override { log::setSink(nullptr); }
};

TEST_F(AccountPagesTest, KeysShowOnlyWhileTheirOverlayIsTappedAway) {
    startMenu();
    EXPECT_EQ(pages(), "AccountMain");
    // Nothing is in the key fields until asked for.
    EXPECT_EQ(text("CurrentKey"), "");
    EXPECT_EQ(text("FirstKey"), "");

    click("AccountKeyButton");
    EXPECT_EQ(pages(), "AccountKey");
    EXPECT_TRUE(shown("keyHidderObj1"));
    EXPECT_TRUE(shown("keyHidderObj2"));
    // Each overlay guards its own field: the first button fills CurrentKey and must leave FirstKey
    // empty.
    click("keyHidderButton1");
    EXPECT_FALSE(shown("keyHidderObj1"));
    EXPECT_EQ(text("CurrentKey"), kKey);
    EXPECT_EQ(text("FirstKey"), "");
    click("keyHidderButton2");
    EXPECT_EQ(text("FirstKey"), kFirst);

    // Every way the overlays come back takes the keys out of their fields.
    const std::function<void()> again[] = {
        [&] { menu().MenuOpenPage("play"); },
        [&] { menu().MenuOpenPage("settings"); },
        [&] { click("AccountKeyButton"); },
        [&] { deliver("profile", Json::object()); },
    };
    for (const auto& bringBack : again) {
        // Both overlays are tapped away again in every round, whatever page the last round left
        // open, so each way of bringing them back starts with both keys showing.
        click("keyHidderButton1");
        click("keyHidderButton2");
        bringBack();
        EXPECT_TRUE(shown("keyHidderObj1"));
        EXPECT_TRUE(shown("keyHidderObj2"));
        EXPECT_EQ(text("CurrentKey"), "");
        EXPECT_EQ(text("FirstKey"), "");
    }
}

TEST_F(AccountPagesTest, PageButtonsShowOnePage) {
    startMenu();
    // The order matters: each Back button follows the page it leaves, so every click has a visible
    // change to make.
    const std::pair<const char*, const char*> cases[] = {
        {"AccountSaveButton", "AccountSave"},   {"RegisterBackButton", "AccountMain"},
        {"AccountLoginButton", "AccountLogin"}, {"LoginBackButton", "AccountMain"},
        {"AccountKeyButton", "AccountKey"},     {"AccountKeyBackButton", "AccountMain"},
    };
    for (const auto& [button, page] : cases) {
        click(button);
        EXPECT_EQ(pages(), page) << button;
    }
    // "Login into another account" also closes key recovery.
    obj("recoverKeyPanel")->setActive(true);
    click("AccountLoginButton");
    EXPECT_FALSE(shown("recoverKeyPanel"));
    // Six clicks in the loop and one for key recovery.
    EXPECT_EQ(menu().clickSoundCount(), 7);

    click("InfoButton1");
    EXPECT_EQ(popup()->first, "Information");
    // rfind from position 0 finds only a match at the very start, so this checks how the text
    // begins.
    EXPECT_EQ(popup()->second.rfind("You can access your account with a key", 0), 0u);
}

TEST_F(AccountPagesTest, ATypedKeyOfThirtyTwoCharactersIsStoredAndAnyOtherReloadsWithTheOldOne) {
    struct Case {
        std::string typed;
        bool reloads;
        std::string stored;
    };
    // Only the length is checked. The third text is 32 characters long but holds lower case,
    // spaces and marks, which isAccessKey would refuse, and it is stored all the same. An empty
    // field does nothing, while 31 or 33 characters reload the menu with the old key.
    const Case cases[] = {
        {"", false, kKey},
        {kOther.substr(1), true, kKey},  // 31
        {"lower-case; spaces & marks: ~!@#", true, "lower-case; spaces & marks: ~!@#"},
        {kOther + "0", true, kKey},  // 33
    };
    for (const Case& c : cases) {
        // Puts the old key back, since the third case really changes it.
        store.setString("userToken", kKey);
        startMenu();
        // Taken after the menu has started, so only a reload caused by the button is counted.
        const int loads = engine.sceneLoadCount();
        type("ChangeKey", c.typed);
        click("ChangeKeyButton");
        EXPECT_EQ(store.getString("userToken"), c.stored) << c.typed;
        // The flag is up right after the click, while the load itself is counted only once a frame
        // has run.
        EXPECT_EQ(menu().isSceneLoading, c.reloads) << c.typed;
        frame();
        EXPECT_EQ(engine.sceneLoadCount(), loads + (c.reloads ? 1 : 0)) << c.typed;
    }
}

TEST_F(AccountPagesTest, EachSwitchLoadsTheMenuOnce) {
    startMenu();
    const int loads = engine.sceneLoadCount();
    // A row of the saved list, then a "profile" with a key in the same frame.
    menu().buttonClicked("keyLogin", std::string_view(kOther));
    EXPECT_EQ(store.getString("userToken"), kOther);
    // inject is used here and not deliver, so no frame runs between the two switches. Both keys
    // are written, but they must share one load.
    socket().inject("profile", Json{{"token", kFirst}});
    // Two frames, so that a second load would have time to show.
    frame(2);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(store.getString("firstUserToken"), kFirst);  // never changed by a switch
    // The new menu load logs in with the key last written.
    welcome();
    // kFirst was written last and replaces kOther, so the single new login must carry kFirst.
    EXPECT_EQ(socket().emitsNamed("login").back().data, (Json{{"token", kFirst}}));

    // Other tasks of the string form do nothing.
    const int now = engine.sceneLoadCount();
    // The first call has the right form but another task, the second the right task with a number
    // in place of a text. Neither may load a scene or change the stored key.
    menu().buttonClicked("selectServer", std::string_view("2"));
    menu().buttonClicked("keyLogin", int64_t{5});
    frame();
    EXPECT_EQ(engine.sceneLoadCount(), now);
    EXPECT_EQ(store.getString("userToken"), kFirst);
}

TEST_F(AccountPagesTest, LoginRemovesSpacesAndChecksBothFields) {
    struct Case {
        const char* login;
        const char* password;
        const char* popupText;  // nullptr: sent
        const char* shownLogin;
    };
    // Spaces go from the middle as well as the ends, so "  my lo gin " becomes "mylogin" and three
    // spaces count as empty. The login is checked first: with both fields empty the popup asks for
    // the login.
    const Case cases[] = {
        {"  my lo gin ", " pass word ", nullptr, "mylogin"},
        {"   ", "password", "Please, enter the login.", ""},
        {"", "", "Please, enter the login.", ""},
        {"login", "  ", "Please, enter the password.", "login"},
    };
    startMenu();  // not connected: "login2" goes out all the same
    for (const Case& c : cases) {
        // The menu is started once for all cases, so messages from earlier ones must not be
        // counted.
        socket().clearEmits();
        type("LoginLogin", c.login);
        type("LoginPass", c.password);
        click("LoginButton");
        // The field itself is rewritten without the spaces, even when the login is then refused.
        EXPECT_EQ(typed("LoginLogin"), c.shownLogin);
        if (c.popupText) {
            EXPECT_EQ(emitted("login2"), 0u) << c.login;
            EXPECT_EQ(*popup(), std::make_pair(std::string("Error!"), std::string(c.popupText)));
        } else {
            ASSERT_EQ(emitted("login2"), 1u);
            EXPECT_EQ(socket().emitsNamed("login2")[0].data,
                      (Json{{"login", "mylogin"}, {"pass", "password"}}));
            EXPECT_EQ(typed("LoginPass"), "password");
        }
    }
    // The password is shown as stars only.
    type("LoginPass", "pw");
    // Reads the label that is drawn, not the field's value: two characters give two stars, while
    // typed() still returns the real password.
    EXPECT_EQ(obj("LoginPass")->find("Text")->get<ui::Label>()->text(), "**");
}

TEST_F(AccountPagesTest, RegistrationShowsTheFirstFailingCheckOrSends) {
    struct Case {
        const char* login;
        const char* password;
        const char* repeated;
        const char* popupText;  // nullptr: sent
    };
    // The rows follow the order of the checks. In the second the password is too short and the
    // repeat is empty, and the length is reported. In the third " ab cd " counts as four
    // characters once its spaces are gone. In the fourth an empty repeat gets its own message
    // rather than the mismatch.
    const Case cases[] = {
        {"abcde", "abcde", "abcde", "The password cannot be the same as the login."},
        {"abcde", "abcd", "", "The password is too short. More than 5 symbols required."},
        {" ab cd ", "12345", "12 345", "The login is too short. More than 5 symbols required."},
        {"abcdef", "12345", "", "Please, enter the password again."},
        {"abcdef", "12345", "54321", "Passwords didn't match"},
        {" new user ", "pass 1", "pa ss1", nullptr},
    };
    startMenu();
    for (const Case& c : cases) {
        socket().clearEmits();
        type("RegisterLogin", c.login);
        type("RegisterPass", c.password);
        type("RegisterPass2", c.repeated);
        click("RegisterButton");
        if (c.popupText) {
            EXPECT_EQ(emitted("register"), 0u) << c.login;
            EXPECT_EQ(popup()->first, "Error!");
            EXPECT_EQ(popup()->second, c.popupText);
        } else {
            ASSERT_EQ(emitted("register"), 1u);
            EXPECT_EQ(socket().emitsNamed("register")[0].data,
                      (Json{{"login", "newuser"}, {"pass", "pass1"}}));
        }
    }
    EXPECT_EQ(typed("RegisterPass2"), "pass1");  // the fields show what was checked
    click("ruButton");
    // Only the login is typed again. The password fields still hold "pass1" from the last case, so
    // the short login is the one check that can fail.
    type("RegisterLogin", "abc");
    click("RegisterButton");
    EXPECT_EQ(*popup(), std::make_pair(std::string("Ошибка!"),
                                       std::string("Логин слишком короткий. Используйте как "
                                                   "минимум 5 символов.")));
}

TEST_F(AccountPagesTest, ProfileDrawsTheAccountAndEmptiesTheSecretFields) {
    startMenu();
    // Leaves the main page first, so the return to AccountMain below is the work of the event.
    click("AccountSaveButton");
    type("RegisterLogin", "someone");
    type("RegisterPass", "secret1");
    type("RegisterPass2", "secret1");
    type("LoginLogin", "other");
    type("LoginPass", "secret2");
    // Takes one overlay away, so that its return can be seen.
    click("keyHidderButton1");
    // An empty login means an account without one: the Save button is offered and no login line is
    // shown.
    deliver("profile", Json{{"id", 1234567}, {"login", ""}});
    EXPECT_EQ(pages(), "AccountMain");
    EXPECT_TRUE(shown("keyHidderObj1"));
    for (const char* f : {"RegisterPass", "RegisterPass2", "LoginLogin", "LoginPass"})
        EXPECT_EQ(typed(f), "") << f;
    // The registration login is the one field of the five that is kept.
    EXPECT_EQ(typed("RegisterLogin"), "someone");
    EXPECT_EQ(text("characterID"), "ID: 1 234 567");
    EXPECT_TRUE(shown("AccountSaveButtonObj"));
    EXPECT_FALSE(shown("AccountProfileLogin"));

    // A login drawn as written, whatever markup it holds.
    deliver("profile", Json{{"login", "<color=#00000000>bob</color>"}});
    EXPECT_FALSE(shown("AccountSaveButtonObj"));
    ASSERT_TRUE(shown("AccountProfileLogin"));
    EXPECT_EQ(text("AccountProfileLogin"), "Your login: <color=#00000000>bob</color>");
    // One run means the tag was kept as plain characters. Read as markup it would style the name
    // and could hide it.
    EXPECT_EQ(obj("AccountProfileLogin")->get<ui::Label>()->runs().size(), 1u);
    EXPECT_EQ(text("characterID"), "ID: 1 234 567");  // an absent id changes nothing
}

TEST_F(AccountPagesTest, ProfileIdsAreExactAndBadValuesChangeNothing) {
    // 16777217 is the first whole number a 32-bit float cannot hold, and 9999999999 is beyond a
    // 32-bit int. Digits are grouped in threes from the right, with all that remain in the leading
    // group. A missing group leaves its space behind: 12345 has one extra space, 123 has two. The
    // refused values are a text, a number too large, one past the signed 64-bit range, and null.
    const std::pair<Json, const char*> cases[] = {
        {Json(16777217), "ID: 16 777 217"},
        {Json(9999999999LL), "ID: 9999 999 999"},
        {Json(12345.9), "ID:  12 345"},
        {Json(123), "ID:   123"},
        {Json("42"), nullptr},
        {Json(1e300), nullptr},
        {Json(18446744073709551615ULL), nullptr},
        {Json(nullptr), nullptr},
    };
    startMenu();
    captureLog();
    for (const auto& [id, shownText] : cases) {
        // A marker text, so that a label left alone can be told from one drawn again with the same
        // id.
        obj("characterID")->get<ui::Label>()->setText("before");
        lines.clear();
        deliver("profile", Json{{"id", id}});
        EXPECT_EQ(text("characterID"), shownText ? shownText : "before") << id.dump();
        // Works in both directions: a refused id must be logged, and an accepted one must not be.
        EXPECT_EQ(logged("\"id\""), shownText == nullptr) << id.dump();
    }
}

TEST_F(AccountPagesTest, AProfileTokenThatIsNoKeyIsRefused) {
    startMenu();
    captureLog();
    const int loads = engine.sceneLoadCount();
    // The last entry holds a good key inside a list, which must not be unpacked. Each message also
    // carries a login, to show that a bad token does not stop the rest.
    for (const Json& token : {Json(""), Json(5), Json(nullptr), Json::array({kOther})}) {
        lines.clear();
        deliver("profile", Json{{"token", token}, {"login", "bob"}});
        EXPECT_EQ(engine.sceneLoadCount(), loads) << token.dump();
        EXPECT_EQ(store.getString("userToken"), kKey);
        EXPECT_TRUE(logged("\"token\" that is not a non-empty text")) << token.dump();
        EXPECT_EQ(text("AccountProfileLogin"), "Your login: bob");  // the rest is drawn
    }
    // A good token after the refused ones. No frame() call is needed here: the load is already
    // counted when deliver returns.
    deliver("profile", Json{{"token", kOther}});
    EXPECT_EQ(store.getString("userToken"), kOther);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
}

TEST_F(AccountPagesTest, CaptionsFollowTheLanguage) {
    startMenu();
    EXPECT_EQ(text("AccountButtonText"), "Access Key");
    EXPECT_EQ(text("keyHidderText2"), "> Click to see the key <");
    EXPECT_EQ(text("keyWarningText").rfind("It is FORBIDDEN", 0), 0u);
    // The language changes in the running menu, with no restart between the two sets of checks.
    click("ruButton");
    EXPECT_EQ(text("AccountButtonText"), "Ключ аккаунта");
    EXPECT_EQ(text("LoginIntoAnotherAccount"), "Войти в другой аккаунт");
    EXPECT_EQ(text("Pass3Title"), "Повторите пароль:");
    const std::string warning = text("keyWarningText");
    // Stops here on an empty text, since back() on an empty string is undefined.
    ASSERT_FALSE(warning.empty());
    EXPECT_EQ(warning.back(), '\n');
    deliver("profile", Json{{"login", "bob"}});
    // This line is put together when the event arrives, so it must use the language chosen since
    // the start.
    EXPECT_EQ(text("AccountProfileLogin"), "Ваш логин: bob");
}

}  // namespace
}  // namespace rot::menu::testing

namespace rot::menu::testing {
namespace {

// Counts the root itself and everything below it, hidden objects included: the windows tested
// below are mostly closed and must still be found.
size_t countNamed(const GameObject& root, std::string_view name) {
    size_t n = root.name() == name ? 1 : 0;
    for (const GameObject* c : root.children()) n += countNamed(*c, name);
    return n;
}

TEST_F(AccountPagesTest, EveryWindowElementIsBuiltOnceUnderItsName) {
    startMenu();
    const GameObject& canvas = *menu().objects().canvas.get();
    std::vector<Caption> captions;
    // The caption lists come from the windows themselves, so a caption added to one of these four
    // is checked here without a change to the test. The buttons below are listed by hand and need
    // one.
    for (const MenuWindow* w : std::initializer_list<const MenuWindow*>{
             menu().window<AccountPages>(), menu().window<MailPanels>(),
             menu().window<ConfirmWindow>(), menu().window<SavedKeys>()}) {
        ASSERT_NE(w, nullptr);
        captions.insert(captions.end(), w->captions().begin(), w->captions().end());
    }
    for (const Caption& c : captions) {
        // Exactly one, because elements are looked up by name: none would leave a caption with no
        // label, and with two the lookup could reach the wrong one.
        EXPECT_EQ(countNamed(canvas, c.element), 1u) << c.element;
        GameObject* o = obj(c.element);
        ASSERT_NE(o, nullptr) << c.element;
        EXPECT_NE(o->get<ui::Label>(), nullptr) << c.element;
    }
    for (const char* button : {"AccountLoginButton",     "AccountSaveButton",
                               "RegisterBackButton",     "LoginBackButton",
                               "AccountKeyBackButton",   "AccountKeyButton",
                               "ChangeKeyButton",        "LoginButton",
                               "RegisterButton",         "keyHidderButton1",
                               "keyHidderButton2",       "InfoButton1",
                               "recoverButton2",         "recoverKeyOpen",
                               "recoverMailBack",        "recoverKeyButton",
                               "saveMailSave",           "confirmMailButton",
                               "confirmMailCancel",      "delayMailCancel",
                               "mailOptionsReset",       "mailOptionsResetMail",
                               "mailResetProcessCancel", "resetConfirmButton",
                               "resetConfirmCancel",     "ConfirmWindowYesButton",
                               "ConfirmWindowNoButton",  "ConfirmWindowNoBackgroundButton",
                               "initiateGPButton",       "GooglePlayTryAgain",
                               "GooglePlayGetList",      "GooglePlayKeysListBack",
                               "GooglePlayKeysListInfo"}) {
        EXPECT_EQ(countNamed(canvas, button), 1u) << button;
        EXPECT_NE(obj(button)->get<ui::Button>(), nullptr) << button;
    }
    // What must not show before the server says so.
    for (const char* hidden :
         {"AccountSave", "AccountLogin", "AccountKey", "recoverKeyPanel", "saveMailPanel",
          "confirmMailPanel", "delayMailPanel", "mailOptionsPanel", "resetConfirmPanel",
          "mailResetProcessPanel", "emailDelaySign", "ConfirmWindowPanel",
          "GooglePlayCouldntConnect", "GooglePlayTryAgainObj", "GooglePlayGetListObj",
          "GooglePlayKeysListPanel"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // These two are the exceptions among the window parts checked here: they must show right after
    // the start, before any server message.
    EXPECT_TRUE(shown("needToInitiateObj"));
    EXPECT_TRUE(shown("initiateGPObj"));
    // The confirm window lies under the popups, which may answer what it sent.
    EXPECT_LT(obj("ConfirmWindowPanel")->siblingIndex(), obj("popupPanel")->siblingIndex());
}

}  // namespace
}  // namespace rot::menu::testing
