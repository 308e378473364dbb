// Pages, panels, the language switch, support and the outward links.
#include "menu/captions.h"
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

// Exercises the menu as a returning player sees it: switching language and pages, closing popups,
// writing to support and following links. The constructor seeds the store, each test starts the
// menu, and then buttons are clicked or controller methods called directly. Results are read from
// labels, active flags, the store, the recorded links and the scripted socket. The click sound
// counter runs through many tests, because it separates buttons that make a sound from links and
// direct calls that do not.
class MenuPanels : public MenuSceneTest {
  protected:
    MenuPanels() {
        // All four values must be stored before startMenu(). The key suppresses the first-start
        // choices, the accepted policy keeps the gate open, and the stored "EN" wins over the
        // fixture's ru-RU device. The key also turns up in the support mail.
        store.setString("userToken", "0123456789ABCDEF0123456789ABCDEF");
        store.setString("acceptedPolicy", "accepted");
        store.setString("lang", "EN");
        store.setInt("server", 1);
    }
    bool interactable(std::string_view name) {
        // Requires an existing element with a Button, since neither lookup is checked.
        return obj(name)->get<ui::Button>()->interactable();
    }
};

TEST_F(MenuPanels, ChangeLanguageRewritesEveryCaptionAndStoresTheChoice) {
    startMenu();
    EXPECT_EQ(text("updateTitle"), "New update");
    EXPECT_EQ(text("backToMenuTitle"), "Back");
    EXPECT_EQ(text("supportMessagesInputFieldPlaceholder"), "Tell us about your problem...");
    // The button of the language in use is disabled, so the pair swaps over after the switch
    // below.
    EXPECT_FALSE(interactable("enButton"));
    EXPECT_TRUE(interactable("ruButton"));

    // No frame runs after this click, so the store, the captions and both buttons must all change
    // within the click itself.
    click("ruButton");
    EXPECT_EQ(store.getString("lang"), "RU");
    EXPECT_EQ(text("updateTitle"), "Новое обновление");
    EXPECT_EQ(text("updateText"), "Мы выпустили новое обновление для Rotlan Online!");
    EXPECT_EQ(text("updateDownloadTitle"), "Скачать обновление");
    EXPECT_EQ(text("settingsButtonTitle"), "Настройки");
    EXPECT_EQ(text("Menu3HeadTitle"), "Настройки");
    EXPECT_EQ(text("backToMenuTitle"), "Вернуться");
    EXPECT_EQ(text("languageSettingTitleText"), "Настройки языка");
    EXPECT_EQ(text("supportTitle"), "Техническая поддержка");
    EXPECT_EQ(text("supportButtonTitle"), "Нужна помощь?");
    EXPECT_EQ(text("supportDontDropTitle"),
              "Пожалуйста, не удаляйте игру, чтобы не потерять этот диалог.");
    EXPECT_EQ(text("supportNoMessagesTitle"),
              "Если у вас возникла проблема, напишите нам.\nМы постараемся вам помочь :)");
    EXPECT_EQ(text("supportMessagesInputFieldPlaceholder"), "Опишите вашу проблему...");
    // rfind with position 0 can match only at the very start, so this checks the opening of the
    // long text and leaves the rest open.
    EXPECT_EQ(text("disclaimerText").rfind("Дорогие игроки! \n", 0), 0u);
    EXPECT_EQ(playCaption(), ">> Играть! <<");
    EXPECT_TRUE(interactable("enButton"));
    EXPECT_FALSE(interactable("ruButton"));
    EXPECT_EQ(menu().clickSoundCount(), 1);
}

TEST_F(MenuPanels, ChangeLanguageWithAnUnknownCodeChangesNothing) {
    startMenu();
    // The code must match exactly: lower case, a trailing space and the empty string are refused
    // just like a language the menu lacks. The method is called directly with codes that the two
    // language buttons are not expected to send.
    for (const char* code : {"", "DE", "en", "ru", "EN "}) {
        menu().changeLanguage(code);
        EXPECT_EQ(store.getString("lang"), "EN") << code;
        EXPECT_EQ(text("settingsButtonTitle"), "Settings") << code;
        EXPECT_FALSE(interactable("enButton")) << code;
    }
}

TEST_F(MenuPanels, PagesShowOneMenuPanelAndTheKeyHiders) {
    startMenu();
    // Columns are the page name, whether MenuPanel2 shows and whether MenuPanel3 shows. An unknown
    // page such as "other" leaves both hidden.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"settings", false, true},
        {"play", true, false},
        {"other", false, false},
    };
    for (const auto& [page, play, settings] : cases) {
        // Both hiders are switched off before each case, so finding them on proves that this call
        // did it. For "settings" the expectation is false || true, so on; for "other" it is false
        // || false, so they stay off.
        obj("keyHidderObj1")->setActive(false);
        obj("keyHidderObj2")->setActive(false);
        menu().MenuOpenPage(page);
        EXPECT_EQ(shown("MenuPanel2"), play) << page;
        EXPECT_EQ(shown("MenuPanel3"), settings) << page;
        EXPECT_EQ(shown("keyHidderObj1"), play || settings) << page;
        EXPECT_EQ(shown("keyHidderObj2"), play || settings) << page;
    }
    click("settingsButton");
    EXPECT_TRUE(shown("MenuPanel3"));
    // Forced open by hand to show that "Back" closes the support window as well as returning to
    // MenuPanel2.
    obj("supportObj")->setActive(true);
    click("backToMenu");
    EXPECT_TRUE(shown("MenuPanel2"));
    EXPECT_FALSE(shown("supportObj"));
    // One sound each for the two clicks; the three direct MenuOpenPage() calls above add none.
    EXPECT_EQ(menu().clickSoundCount(), 2);
}

TEST_F(MenuPanels, PopupShowsItsTextsAndEitherCloseButtonHidesIt) {
    startMenu();
    for (const char* closer : {"popupPanelClose", "popupPanelCloseBackground"}) {
        // Reopened on each pass so that both closers are tried on a visible popup. Opening it this
        // way is silent, which leaves two sounds for two closes.
        menu().popup("Title", "Body");
        EXPECT_TRUE(shown("popupPanel"));
        EXPECT_EQ(text("popupTitle"), "Title");
        EXPECT_EQ(text("popupText"), "Body");
        click(closer);
        EXPECT_FALSE(shown("popupPanel")) << closer;
    }
    EXPECT_EQ(menu().clickSoundCount(), 2);
}

TEST_F(MenuPanels, SetLayerRecursivelyReachesEveryDescendantAndIgnoresNull) {
    Engine& e = engine;
    GameObject& a = e.create("a");
    GameObject& b = e.create("b", &a);
    GameObject& c = e.create("c", &b);
    GameObject& d = e.create("d", &a);
    // The tree is a over b and d, with c below b. Switching c off checks that the walk also
    // reaches inactive objects.
    c.setActive(false);
    MenuSocketIO::SetLayerRecursively(&a, 8);
    for (GameObject* o : {&a, &b, &c, &d}) EXPECT_EQ(o->layer(), 8) << o->name();
    // Passes simply by returning, since there is no object to inspect.
    MenuSocketIO::SetLayerRecursively(nullptr, 8);
}

TEST_F(MenuPanels, OutwardLinksOpenTheBuildsPagesWithoutAClick) {
    // Five different addresses, set before start-up, so that two swapped buttons would show in the
    // ordered comparison below.
    build.policyLink = "https://site.example/policy.php";
    build.storeLink = "https://site.example/androidLink.php";
    build.socialLink = "https://social.example/maker";
    build.photoSocialLink = "https://photos.example/game";
    build.newsLink = "https://news.example/channel";
    startMenu();
    for (const char* button : {"policyLink", "updateLink", "vkLink", "instagramLink", "openTg"})
        click(button);
    EXPECT_EQ(links.opened,
              (std::vector<std::string>{build.policyLink, build.storeLink, build.socialLink,
                                        build.photoSocialLink, build.newsLink}));
    // Unlike the support button, these links open without the click sound.
    EXPECT_EQ(menu().clickSoundCount(), 0);
}

TEST_F(MenuPanels, TheBuildsOwnLinksAreThePolicyAndStorePagesOfTheSite) {
    startMenu();
    click("policyLink");
    click("updateLink");
    ASSERT_EQ(links.opened.size(), 2u);
    // Only the ending is compared, because the host comes from the build's default settings and
    // may differ between builds.
    EXPECT_TRUE(links.opened[0].ends_with("/policy.php")) << links.opened[0];
    EXPECT_TRUE(links.opened[1].ends_with("/androidLink.php")) << links.opened[1];
}

// The support chat has an opener of its own beside the e-mail button, captioned in both
// languages; "Back" closes the window again.
TEST_F(MenuPanels, TheSupportWindowOpensFromItsOwnButton) {
    startMenu();
    EXPECT_FALSE(shown("supportObj"));
    EXPECT_EQ(text("supportChatButtonTitle"), "Support chat");
    click("supportChatButton");
    EXPECT_TRUE(shown("supportObj"));
    // Opening the chat must not start a mail as well; that belongs to "supportButton".
    EXPECT_TRUE(links.opened.empty());
    EXPECT_EQ(menu().clickSoundCount(), 1);
    click("backToMenu");
    EXPECT_FALSE(shown("supportObj"));
    click("ruButton");
    EXPECT_EQ(text("supportChatButtonTitle"), "Чат поддержки");
}

TEST_F(MenuPanels, SupportMailCarriesTheKeyInTheCurrentLanguage) {
    build.supportEmail = "help@example.org";
    startMenu();
    click("supportButton");
    ASSERT_EQ(links.opened.size(), 1u);
    // Subject and body are percent-encoded: a space becomes %20, "!" %21 and ":" %3A. The body
    // therefore reads "Hello! My Key: " followed by the seeded key, in English because "EN" is
    // stored.
    EXPECT_EQ(links.opened[0],
              "mailto:help@example.org?subject=I%20need%20help"
              "&body=Hello%21%20My%20Key%3A%200123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(menu().clickSoundCount(), 1);
}

TEST_F(MenuPanels, SupportChatSendsOnlyWhileConnectedAndEmptiesTheInput) {
    startMenu();
    auto* field = menu().objects().supportMessagesInputField.get();
    ASSERT_NE(field, nullptr);
    // The quotation marks check that the text reaches the event data unchanged as a JSON string.
    field->setText("help \"me\"");
    click("supportSendMessage");
    EXPECT_EQ(emitted("msgSend"), 0u);
    // Without a connection the message stays in the field, so the player can send it later. The
    // click still sounds.
    EXPECT_EQ(field->text(), "help \"me\"");
    EXPECT_EQ(menu().clickSoundCount(), 1);

    welcome();
    click("supportSendMessage");
    ASSERT_EQ(emitted("msgSend"), 1u);
    EXPECT_EQ(socket().emitsNamed("msgSend")[0].data, (Json{{"msg", "help \"me\""}}));
    // Emptied only after the message went out, in the same click.
    EXPECT_EQ(field->text(), "");
}

TEST_F(MenuPanels, SupportScrollsToTheBottomOnceWhenShownAfterTheFirstSecond) {
    startMenu();
    obj("supportObj")->setActive(false);
    // 60 frames of 0.02 s make 1.2 s, which is past the first second, so only the hidden window
    // still holds the scroll back.
    frame(60);
    EXPECT_TRUE(menu().scrollDownSupport);  // hidden window: waits
    obj("supportObj")->setActive(true);
    frame();
    // A cleared flag means the scroll request has been used up, so later frames do not pull the
    // player back to the bottom.
    EXPECT_FALSE(menu().scrollDownSupport);
}

}  // namespace
}  // namespace rot::menu::testing

namespace rot::menu::testing {
namespace {

TEST_F(MenuPanels, EveryElementTheControllerAddressesIsBuiltUnderItsName) {
    startMenu();
    // Elements are found by string, so a renamed one would go unnoticed until its caption had to
    // change. Walking the caption table covers new entries without editing this test.
    for (const Caption& caption : switchedCaptions()) {
        GameObject* o = obj(caption.element);
        ASSERT_NE(o, nullptr) << caption.element;
        EXPECT_NE(o->get<ui::Label>(), nullptr) << caption.element;
    }
    for (const char* label : {"badConnectionTitle", "badConnectionText", "reconnectText",
                              "popupTitle", "popupText", "updatingProcessText"})
        EXPECT_NE(obj(label)->get<ui::Label>(), nullptr) << label;
    for (const char* button :
         {"searchButton", "settingsButton", "backToMenu", "enButton", "ruButton", "vkLink",
          "instagramLink", "openTg", "updateClose", "updateLink", "reconnectButton",
          "popupPanelClose", "popupPanelCloseBackground", "policyAccept", "policyLink",
          "supportButton", "supportSendMessage"})
        EXPECT_NE(obj(button)->get<ui::Button>(), nullptr) << button;
    // The panels a player must not see at once start hidden.
    for (const char* hidden : {"updatePanel", "updatingProcess", "badConnectionObj", "popupPanel",
                               "supportObj", "RegionsPanel"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The message list has to sit below its scroll rect in the hierarchy.
    EXPECT_TRUE(obj("supportMessagesContentObj")->isDescendantOf(obj("supportMessagesScrollRect")));
}

}  // namespace
}  // namespace rot::menu::testing
