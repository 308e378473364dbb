/*
 * Checks how the menu settles on Russian or English and how it builds the support mail link. The
 * device's code is reduced to one of the two languages, and at start-up that result counts only
 * when no valid choice is stored. The link takes its texts from the language and percent-encodes
 * them as query values. The functions are called with plain arguments, so the tests need no engine
 * and share no state.
 */
#include <gtest/gtest.h>

#include "menu/language.h"

namespace rot::menu {
namespace {

TEST(DeviceLanguageRule, BelarusianUkrainianAndRussianGiveRussian) {
    // The part before "-" or "_" is compared whole and without regard to case: "Uk-ua" is Russian,
    // but "rus" is not, although it starts with "ru".
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "RU"},          {"be", "RU"},          {"uk", "RU"},          {"ru-RU", "RU"},
        {"uk_UA.UTF-8", "RU"}, {"be_BY@latin", "RU"}, {"RU", "RU"},          {"Uk-ua", "RU"},
        {"en-US", "EN"},       {"de", "EN"},          {"de_DE.UTF-8", "EN"}, {"kk", "EN"},
        {"rus", "EN"},         {"C", "EN"},           {"POSIX", "EN"},       {"", "EN"},
    };
    for (const auto& [code, lang] : cases) EXPECT_EQ(languageFromDevice(code), lang) << code;
}

TEST(StartupLanguage, KeepsAStoredChoiceElseAsksTheDevice) {
    EXPECT_EQ(startupLanguage("EN", "ru"), "EN");
    EXPECT_EQ(startupLanguage("RU", "de"), "RU");
    EXPECT_EQ(startupLanguage("", "uk"), "RU");
    EXPECT_EQ(startupLanguage("", "de"), "EN");
    EXPECT_EQ(startupLanguage("DE", "ru"), "RU");
    EXPECT_EQ(startupLanguage("en", "de"), "EN");
    // Together with the line above, this shows that a lower-case "en" is no stored choice: the
    // answer follows the device.
    EXPECT_EQ(startupLanguage("en", "ru"), "RU");
}

TEST(SupportMail, EncodesSubjectAndBodyAsQueryValues) {
    EXPECT_EQ(supportMailUrl("help@example.org", "EN", "0123456789ABCDEF0123456789ABCDEF"),
              "mailto:help@example.org?subject=I%20need%20help"
              "&body=Hello%21%20My%20Key%3A%200123456789ABCDEF0123456789ABCDEF");
    // "Мне нужна помощь" and "Здравствуйте! Мой Ключ: " in UTF-8, every byte percent-encoded.
    EXPECT_EQ(supportMailUrl("help@example.org", "RU", "AB12"),
              "mailto:help@example.org"
              "?subject=%D0%9C%D0%BD%D0%B5%20%D0%BD%D1%83%D0%B6%D0%BD%D0%B0%20"
              "%D0%BF%D0%BE%D0%BC%D0%BE%D1%89%D1%8C"
              "&body=%D0%97%D0%B4%D1%80%D0%B0%D0%B2%D1%81%D1%82%D0%B2%D1%83%D0%B9%D1%82%D0%B5"
              "%21%20%D0%9C%D0%BE%D0%B9%20%D0%9A%D0%BB%D1%8E%D1%87%3A%20AB12");
    // Anything but "EN" is Russian.
    EXPECT_EQ(supportMailUrl("a@b", "", "K"), supportMailUrl("a@b", "RU", "K"));
}

// A space becomes %20 and not "+", which a mail program could show as a plus sign.
TEST(MyEscapeURL, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(MyEscapeURL("a b&c=d?e/f+g~h-i_j.k"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg~h-i_j.k");
    EXPECT_EQ(MyEscapeURL("\r\n"), "%0D%0A");
}

}  // namespace
}  // namespace rot::menu
