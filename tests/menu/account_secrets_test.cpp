// Keys, passwords, addresses and codes never reach the log, along every path of the account, the
// e-mail panels and the saved keys.
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

class AccountSecrets : public MenuSceneTest {
  protected:
    // The sink outlives a test body that ends early, so it is dropped here before the next test
    // can write into this one's string.
    ~AccountSecrets() override { log::setSink(nullptr); }
};

TEST_F(AccountSecrets, NoPathLogsAKeyAPasswordAnAddressOrACode) {
    // The secrets differ from one another and none is part of another, so a hit in the final
    // search names the value that leaked.
    const std::string key = "C0FFEE11C0FFEE11C0FFEE11C0FFEE11";
    const std::string first = "D00DAD22D00DAD22D00DAD22D00DAD22";
    const std::string typedShort = "TYPEDKEYTYPEDKEYTYPEDKEYTYPEDKE";  // 31
    const std::string typed = "TYPEDKEY-TYPEDKEY-TYPEDKEY-TYPED";      // 32
    const std::string token = "70CE4E5570CE4E5570CE4E5570CE4E55";
    const std::string saved = "5A7ED05A7ED05A7ED05A7ED05A7ED066";
    const std::string password = "hunter2pass";
    const std::string address = "secret.person@example.org";
    const std::string code = "739184";
    const std::string secrets[] = {key,   first,    typedShort, typed, token,
                                   saved, password, address,    code};

    std::string all;
    {
        // The level is ignored: a secret in a debug line counts as much as one in an error.
        log::setSink([&](log::Level, std::string_view line) { all += std::string(line) + "\n"; });
        store.setString("userToken", key);
        store.setString("firstUserToken", first);
        store.setString("acceptedPolicy", "accepted");
        store.setString("lang", "EN");
        savedGames->content = saved + ",";
        startMenu();
        welcome();

        // The account pages.
        click("AccountKeyButton");
        click("keyHidderButton1");
        click("keyHidderButton2");
        for (const char* field : {"LoginLogin", "RegisterLogin"}) type(field, "player1");
        for (const char* field : {"LoginPass", "RegisterPass", "RegisterPass2"})
            type(field, password);
        click("LoginButton");
        click("RegisterButton");
        // The changed repetition still contains the password, so the search would find it if the
        // refusal were logged with its input.
        type("RegisterPass2", password + "x");
        click("RegisterButton");  // refused: the passwords differ
        // A token that is an array takes the error path whose message is looked for at the end.
        deliver("profile", Json{{"id", 7}, {"login", "player1"}, {"token", Json::array()}});

        // The e-mail panels, with the server echoing the address.
        for (const char* field : {"saveMailInput", "recoverKeyInput"}) type(field, address);
        for (const char* field : {"confirmMailInput", "resetConfirmInput"}) type(field, code);
        for (const char* button :
             {"saveMailSave", "recoverKeyButton", "confirmMailButton", "resetConfirmButton"})
            click(button);
        deliver("mail", Json{{"mail", 2}, {"delay", 100}, {"address", address}});
        // Address and code now come in places and types that do not fit, since a complaint about a
        // bad value may name the field but must not quote the value.
        deliver("mail", Json{{"mail", 2}, {"address", Json::array({address, code})}});
        deliver("mail", Json{{"mail", address}, {"resetMail", code}});
        deliver("popup", Json{{"EN", 5}, {"RU", 6}});

        // The saved keys: a list read, written back with the current key.
        frame();
        click("initiateGPButton");
        frame(10);
        EXPECT_EQ(savedGames->commits.size(), 1u);

        // The three key switches, each a reload.
        type("ChangeKey", typedShort);
        // With 31 characters this key is one short of the length that isTypedKeyAccepted takes;
        // the next one has exactly 32.
        click("ChangeKeyButton");
        frame(2);
        welcome();
        type("ChangeKey", typed);
        click("ChangeKeyButton");
        frame(2);
        welcome();
        deliver("profile", Json{{"token", token}});
        frame(2);
        welcome();
        menu().buttonClicked("keyLogin", std::string_view(saved));
        frame(2);
        welcome();
        // The login after the last reload carries the saved key, which shows that the switch went
        // through and was not just skipped.
        EXPECT_EQ(socket().emitsNamed("login").back().data, (Json{{"token", saved}}));
        log::setSink(nullptr);
    }
    // Without this check the loop below would also pass on an empty log, where nothing had been
    // captured.
    ASSERT_NE(all.find("\"token\" that is not a non-empty text"), std::string::npos) << all;
    for (const std::string& secret : secrets)
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in:\n" << all;
}

}  // namespace
}  // namespace rot::menu::testing
