// The e-mail panels: "mail" payloads and the panel and texts they show, the inputs and their
// requests, the menu's confirm window with its guard, "popup", key recovery and "syncMail".
#include "menu/mail/mail_texts.h"
#include "platform/render/rich_text.h"
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

// shownPanels() joins the visible ones in this order, so the expected strings in the tests must
// name their panels in it too: "delayMailPanel emailDelaySign", not the other way round.
const char* const kStatePanels[] = {
    "saveMailPanel",     "confirmMailPanel",    "delayMailPanel", "mailOptionsPanel",
    "resetConfirmPanel", "recentKeyChangeInfo", "emailDelaySign", "mailResetProcessPanel"};

class MailPanelsTest : public MenuSceneTest {
  protected:
    MailPanelsTest() {
        store.setString("userToken", "0123456789ABCDEF0123456789ABCDEF");
        store.setString("acceptedPolicy", "accepted");
        store.setString("lang", "EN");
        store.setInt("server", 1);
    }
    ~MailPanelsTest() override { log::setSink(nullptr); }
    std::string shownPanels() {
        std::string out;
        for (const char* p : kStatePanels)
            if (shown(p)) out += std::string(out.empty() ? "" : " ") + p;
        return out;
    }
    // Past the confirm window's guard.
    void waitGuard() { frame(16); }
};

TEST_F(MailPanelsTest, EachPayloadShowsItsPanel) {
    struct Case {
        Json data;
        const char* panels;
    };
    // A "delay" with "mail" 2, 3 or 7 brings the waiting panel; with 1 it is ignored. "resetMail"
    // works on its own, with or without "mail". All rows run on one menu, so each also checks that
    // the panels of the row before are hidden again. 1e40 fits no integer type, and converting it
    // would be undefined, so it counts as absent.
    const Case cases[] = {
        {{{"mail", 0}}, "saveMailPanel"},
        {{{"mail", 1}}, "confirmMailPanel"},
        {{{"mail", 1.9}}, "confirmMailPanel"},  // numbers are truncated
        {{{"mail", 1}, {"delay", 100}}, "confirmMailPanel"},
        {{{"mail", 2}, {"delay", 259200}, {"address", "a@b.c"}}, "delayMailPanel emailDelaySign"},
        {{{"mail", 3}, {"delay", 10}}, "delayMailPanel emailDelaySign"},
        {{{"mail", 7}, {"delay", 10}}, "delayMailPanel emailDelaySign"},
        {{{"mail", 2}, {"changeAgo", 3700}}, "mailOptionsPanel recentKeyChangeInfo"},
        {{{"mail", 2}}, "mailOptionsPanel"},
        {{{"mail", 3}}, "resetConfirmPanel"},
        {{{"mail", 5}}, ""},
        {{{"mail", 2}, {"resetMail", 100}}, "mailOptionsPanel mailResetProcessPanel"},
        {{{"resetMail", 100}}, "mailResetProcessPanel"},
        {Json::object(), ""},
        // Values of another type count as absent.
        {{{"mail", "2"}}, ""},
        {{{"mail", 2}, {"delay", "soon"}}, "mailOptionsPanel"},
        {{{"mail", 2}, {"changeAgo", nullptr}}, "mailOptionsPanel"},
        {{{"mail", 1e40}}, ""},
        {{{"resetMail", true}}, ""},
    };
    startMenu();
    for (const Case& c : cases) {
        deliver("mail", c.data);
        EXPECT_EQ(shownPanels(), c.panels) << c.data.dump();
    }
    // Without data, or not an object: nothing changes.
    deliver("mail", Json{{"mail", 0}});
    // An empty object hid all the panels above, but a payload that is missing or is no object must
    // leave them as they were.
    deliverNoData("mail");
    deliver("mail", Json::array({1}));
    EXPECT_EQ(shownPanels(), "saveMailPanel");
}

TEST_F(MailPanelsTest, TheWaitingPanelDrawsTheAddressAsWrittenAndCountsDown) {
    startMenu();
    // Taken as markup, this address would close the title's own tags and set another colour for
    // what follows.
    const std::string address = "</noparse></color><color=#00000000>me@x.y";
    deliver("mail", Json{{"mail", 2}, {"delay", 259200}, {"address", address}});
    const std::string title =
        "You have <color=yellow>successfully</color> confirmed your email address!\n\nCurrent "
        "email address:\n";
    EXPECT_EQ(text("delayMailTitle"),
              title + "<color=orange>" + gfx::literalRichText(address) + "</color>");
    std::string drawn;
    // The runs are what is drawn once the markup is parsed, so joining them shows whether the
    // address came through character by character.
    for (const auto& run : obj("delayMailTitle")->get<ui::Label>()->runs()) drawn += run.text;
    EXPECT_EQ(drawn,
              "You have successfully confirmed your email address!\n\nCurrent email "
              "address:\n" +
                  address);
    // The mail format; the label lost its first second at the step after arming.
    EXPECT_EQ(text("delayMailTime"), "2d 23:59:59");
    // 259200 s are 3 days, less the second already gone. 51 frames of 0.02 s are 1.02 s and take
    // one more off.
    frame(51);
    EXPECT_EQ(text("delayMailTime"), "2d 23:59:58");
    // An address that is not a text is left out.
    deliver("mail", Json{{"mail", 2}, {"delay", 5}, {"address", 12}});
    // The earlier address must not linger in the title: the number 12 leaves only the part before
    // it.
    EXPECT_EQ(text("delayMailTitle"), title);
    // The language switch writes the short title.
    click("ruButton");
    EXPECT_EQ(text("delayMailTitle"), "Вы <color=yellow>успешно</color> подтвердили свою почту!");
}

TEST_F(MailPanelsTest, TheHandlerSetsTheCaptionsOfThePanelItShows) {
    startMenu();
    // Writing the store directly changes no label, so any Russian text seen below must come from
    // the handler.
    store.setString("lang", "RU");  // changed behind the switch's back
    deliver("mail", Json{{"mail", 0}});
    EXPECT_EQ(text("saveMailSaveTitle"), "Подтвердить");
    EXPECT_EQ(text("confirmMailButtonTitle"), "Confirm");  // another panel keeps its text
    deliver("mail", Json{{"mail", 2}, {"changeAgo", 3700}});
    EXPECT_EQ(text("mailOptionsTitle"), "Вы установили почту для этого аккаунта.");
    // 3700 s are cut down to whole hours: 3700 / 3600 gives 1.
    EXPECT_EQ(text("recentKeyChangeInfoText"),
              "Недавняя смена ключа доступа:\n<color=orange><size=24>1 часов "
              "назад</size></color>.\n_");
    EXPECT_EQ(text("mailOptionsResetMailTitle"), "Unlink email");  // not the handler's
}

TEST_F(MailPanelsTest, KeyChangeAgeInSixRanges) {
    // The values sit on both sides of the bounds at 5, 60, 3600, 86400 and 2592000 seconds. Within
    // a range the division drops the rest, so 3599 s are 59 minutes and 2591999 s are 29 days. A
    // negative age reads as just now, and INT64_MAX must fall into the last range without
    // overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {-10, "just now"},
        {0, "just now"},
        {4, "just now"},
        {5, "5 seconds ago"},
        {59, "59 seconds ago"},
        {60, "1 minutes ago"},
        {3599, "59 minutes ago"},
        {3600, "1 hours ago"},
        {86399, "23 hours ago"},
        {86400, "1 days ago"},
        {2591999, "29 days ago"},
        {2592000, "a long time ago"},
        {INT64_MAX, "a long time ago"},
    };
    for (const auto& [seconds, age] : cases)
        EXPECT_EQ(keyChangeAgeText(seconds, game::Language::English),
                  std::string("You have changed your access key:\n<color=orange><size=24>") + age +
                      "</size></color>.\n_")
            << seconds;
    EXPECT_EQ(keyChangeAgeText(2, game::Language::Russian),
              "Недавняя смена ключа доступа:\n<color=orange><size=24>только "
              "что</size></color>.\n_");
    EXPECT_EQ(keyChangeAgeText(2592000, game::Language::Russian),
              "Недавняя смена ключа доступа:\n<color=orange><size=24>очень "
              "давно</size></color>.\n_");
}

// The page changes only when the panel goes from hidden to shown; otherwise every later message
// would pull the user away from the page they had opened.
TEST_F(MailPanelsTest, OnlyResetMailSwitchesToThePlayPageOnce) {
    startMenu();
    menu().MenuOpenPage("settings");
    deliver("mail", Json{{"resetMail", 2592000}});
    EXPECT_TRUE(shown("MenuPanel2"));
    EXPECT_TRUE(shown("mailResetProcessPanel"));
    // 2592000 s are 30 days, and the first second is already gone.
    EXPECT_EQ(text("mailResetProcessTimer"), "29d 23:59:59");
    // Already shown: the page stays as it is.
    menu().MenuOpenPage("settings");
    deliver("mail", Json{{"resetMail", 100}});
    EXPECT_FALSE(shown("MenuPanel2"));
    // A new value on a panel already shown appears in full: 100 s as 01:40, with no second taken
    // off yet.
    EXPECT_EQ(text("mailResetProcessTimer"), "01:40");
}

TEST_F(MailPanelsTest, InputsSendWhateverTheStateOrShowTheirPopup) {
    struct Case {
        const char* field;
        const char* button;
        const char* event;
        Json body;
        const char* emptyPopup;
    };
    // The address goes into the code fields too, as nothing but an empty input is refused here.
    // Three of the bodies carry the language; "confirmMail" does not.
    const Case cases[] = {
        {"saveMailInput",
         "saveMailSave",
         "saveMail",
         {{"mail", "me@x.y"}, {"lang", "EN"}},
         "Please, enter your email."},
        {"recoverKeyInput",
         "recoverKeyButton",
         "recoverKey",
         {{"mail", "me@x.y"}, {"lang", "EN"}},
         "Please, enter your email."},
        {"confirmMailInput",
         "confirmMailButton",
         "confirmMail",
         {{"code", "me@x.y"}},
         "Please, enter the confirmation code."},
        {"resetConfirmInput",
         "resetConfirmButton",
         "resetConfirm",
         {{"code", "me@x.y"}, {"lang", "EN"}},
         "Please, enter the confirmation code."},
    };
    // Unlike the answers of the confirm windows, these requests do not wait for a welcome.
    startMenu();  // never connected
    for (const Case& c : cases) {
        socket().clearEmits();
        type(c.field, "");
        click(c.button);
        EXPECT_EQ(emitted(c.event), 0u);
        EXPECT_EQ(*popup(), std::make_pair(std::string(), std::string(c.emptyPopup)));
        type(c.field, "me@x.y");
        click(c.button);
        ASSERT_EQ(emitted(c.event), 1u) << c.event;
        EXPECT_EQ(socket().emitsNamed(c.event)[0].data, c.body);
    }
    click("ruButton");
    type("confirmMailInput", "");
    click("confirmMailButton");
    EXPECT_EQ(popup()->second, "Пожалуйста, введите код подтверждения.");
}

TEST_F(MailPanelsTest, ConfirmWindowsOpenWithTheirTextsAndSendOnlyWhileConnected) {
    struct Case {
        const char* button;
        const char* type;
        const char* title;
        const char* description;
        Json body;
    };
    // The type is also the name of the event that "Yes" sends. Two cancel buttons share
    // "confirmCancel", and only "resetKey" sends the language with it.
    const Case cases[] = {
        {"confirmMailCancel", "confirmCancel", "Cancel the process?",
         "Are you sure you want to cancel the confirmation process?", Json::object()},
        {"delayMailCancel", "confirmCancel", "Cancel the process?",
         "Are you sure you want to cancel the confirmation process?", Json::object()},
        {"mailOptionsReset", "resetKey", "Reset Key?",
         "Are you sure you want to change the access key for this account? The new key will be "
         "sent to your email address.",
         Json{{"lang", "EN"}}},
        {"mailOptionsResetMail", "resetMail", "Unlink email?",
         "Do you really want to start the process of unlinking your mail? The process will take "
         "30 days. You can cancel the process at any time before it ends.",
         Json::object()},
        {"mailResetProcessCancel", "resetMailCancel", "Cancel the process?",
         "Are you sure you want to cancel the process", Json::object()},
        {"resetConfirmCancel", "resetCancel", "Cancel the process?",
         "Are you sure you want to cancel the process", Json::object()},
    };
    startMenu();
    // The unconnected pass comes first, since nothing here takes a welcome back. In it the window
    // opens and closes as usual and only the request is held back.
    for (bool connected : {false, true}) {
        if (connected) welcome();
        for (const Case& c : cases) {
            socket().clearEmits();
            click(c.button);
            ASSERT_TRUE(shown("ConfirmWindowPanel")) << c.button;
            EXPECT_EQ(text("ConfirmWindowTitle"), c.title);
            EXPECT_EQ(text("ConfirmWindowDescription"), c.description);
            // A click on "Yes" within the guard's time would be ignored.
            waitGuard();
            click("ConfirmWindowYesButton");
            EXPECT_FALSE(shown("ConfirmWindowPanel"));
            if (connected) {
                ASSERT_EQ(emitted(c.type), 1u) << c.type;
                EXPECT_EQ(socket().emitsNamed(c.type)[0].data, c.body);
            } else {
                EXPECT_EQ(emitted(c.type), 0u) << c.type;
            }
        }
    }
}

TEST_F(MailPanelsTest, TheConfirmWindowIgnoresBothButtonsForItsFirstThreeTenths) {
    startMenu();
    welcome();
    // The window is opened anew for each button, which also shows that the guard starts again at
    // every opening and does not run out once for all.
    for (const char* answer :
         {"ConfirmWindowYesButton", "ConfirmWindowNoButton", "ConfirmWindowNoBackgroundButton"}) {
        socket().clearEmits();
        click("mailOptionsResetMail");
        frame(14);  // 0.28 s
        click(answer);
        EXPECT_TRUE(shown("ConfirmWindowPanel")) << answer;
        frame(2);  // 0.32 s
        click(answer);
        EXPECT_FALSE(shown("ConfirmWindowPanel")) << answer;
        // std::string makes this compare the text; two const char* would compare addresses. Both
        // "No" buttons close the window without a request.
        EXPECT_EQ(emitted("resetMail"), answer == std::string("ConfirmWindowYesButton") ? 1u : 0u);
    }
}

TEST_F(MailPanelsTest, ServerPopupsShowTheirLanguageAndMayCloseRecovery) {
    startMenu();
    click("recoverKeyOpen");
    ASSERT_TRUE(shown("recoverKeyPanel"));
    deliver("popup", Json{{"EN", "Wrong <b>code</b>"}, {"RU", "Неверный код"}});
    EXPECT_EQ(*popup(), std::make_pair(std::string(), std::string("Wrong <b>code</b>")));
    EXPECT_TRUE(shown("recoverKeyPanel"));
    // The mere presence of "recover" closes the panel, even with the value 0.
    deliver("popup", Json{{"EN", "Sent"}, {"RU", "Отправлено"}, {"recover", 0}});
    EXPECT_FALSE(shown("recoverKeyPanel"));
    click("ruButton");
    deliver("popup", Json{{"EN", "Sent"}, {"RU", "Отправлено"}});
    EXPECT_EQ(popup()->second, "Отправлено");
    deliver("popup", Json{{"EN", "only English"}});
    // A missing language gives an empty text; there is no falling back to the other one.
    EXPECT_EQ(popup()->second, "");
}

TEST_F(MailPanelsTest, RecoveryOpensOverTheMainPage) {
    startMenu();
    click("AccountLoginButton");
    // The button is clicked from the login page, but the panel opens over the main one, so the
    // page changes along with it.
    click("recoverButton2");
    EXPECT_TRUE(shown("AccountMain"));
    EXPECT_FALSE(shown("AccountLogin"));
    EXPECT_TRUE(shown("recoverKeyPanel"));
    click("recoverMailBack");
    EXPECT_FALSE(shown("recoverKeyPanel"));
}

TEST_F(MailPanelsTest, SyncMailGoesEverySecondWhileTheUnlinkPanelShowsAndTheMenuIsConnected) {
    startMenu();
    deliver("mail", Json{{"resetMail", 1000}});
    // 120 frames are 2.4 s, time enough for a tick, so it is the missing connection that stops the
    // request.
    frame(120);                          // within the lobby time-out
    EXPECT_EQ(emitted("syncMail"), 0u);  // not connected
    welcome();
    socket().clearEmits();
    frame(150);  // 3 s: a tick a second, whatever the phase
    EXPECT_GE(emitted("syncMail"), 2u);
    EXPECT_LE(emitted("syncMail"), 4u);
    // Without "resetMail" the unlink panel goes, and the requests stop with it although the menu
    // is still connected.
    deliver("mail", Json{{"mail", 2}});
    socket().clearEmits();
    frame(150);
    EXPECT_EQ(emitted("syncMail"), 0u);
}

}  // namespace
}  // namespace rot::menu::testing
