// The account forms' rules: the typed key's length, the registration checks and their order, the
// account number's pattern.
#include "menu/account/account_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace rot::menu {
namespace {

TEST(AccountRules, ATypedKeyCountsCharactersNotBytes) {
    const std::pair<std::string, bool> cases[] = {
        {std::string(31, 'A'), false},
        {std::string(32, 'A'), true},
        {std::string(33, 'A'), false},
        {"not hex at all, just 32 chars!!!", true},  // nothing else about it is tested
        {"", false},
    };
    for (const auto& [typed, accepted] : cases)
        EXPECT_EQ(isTypedKeyAccepted(typed), accepted) << typed;
    // Each ж takes two bytes in UTF-8, so a check on the byte length would get both expectations
    // below the wrong way round.
    std::string cyrillic;
    for (int i = 0; i < 32; ++i) cyrillic += "ж";  // 64 bytes
    EXPECT_TRUE(isTypedKeyAccepted(cyrillic));
    EXPECT_FALSE(isTypedKeyAccepted(cyrillic.substr(0, 32)));  // 16 characters in 32 bytes
}

// Spaces go from the middle as well as from the ends, so this is no trim. A tab and a no-break
// space stay.
TEST(AccountRules, OnlySpacesAreRemoved) {
    EXPECT_EQ(withoutSpaces("  my login  "), "mylogin");
    EXPECT_EQ(withoutSpaces("a\tb\u00A0c"), "a\tb\u00A0c");
    EXPECT_EQ(withoutSpaces("   "), "");
}

TEST(AccountRules, RegistrationChecksInTheirOrder) {
    struct Case {
        const char* login;
        const char* password;
        const char* repeated;
        const char* fault;  // English text, nullptr: passes
    };
    // The early rows break several rules at once, so the expected text shows which check comes
    // first: "abcd", "x" and an empty repetition fail on all three, and the login is reported. In
    // the third row the empty repetition is reported rather than the mismatch it also is.
    const Case cases[] = {
        {"abcd", "x", "", "The login is too short. More than 5 symbols required."},
        {"abcde", "abcd", "", "The password is too short. More than 5 symbols required."},
        {"abcde", "12345", "", "Please, enter the password again."},
        {"abcde", "12345", "12346", "Passwords didn't match"},
        {"abcde", "abcde", "abcde", "The password cannot be the same as the login."},
        {"abcde", "12345", "12345", nullptr},    // exactly five pass
        {"логин", "пароль", "пароль", nullptr},  // five and six characters in ten and more bytes
        {"лог", "пароль", "пароль", "The login is too short. More than 5 symbols required."},
    };
    for (const Case& c : cases) {
        const auto fault = registrationFault(c.login, c.password, c.repeated);
        if (!c.fault) {
            EXPECT_FALSE(fault) << c.login << "/" << c.password;
        } else {
            ASSERT_TRUE(fault) << c.login << "/" << c.password;
            EXPECT_STREQ(fault->en, c.fault);
        }
    }
    EXPECT_STREQ(registrationFault("a", "", "")->ru,
                 "Логин слишком короткий. Используйте как минимум 5 символов.");
}

TEST(AccountRules, TheAccountNumberFillsItsPatternFromTheRight) {
    // The last three digits and the three before them form groups, and the rest goes to the left
    // ungrouped, as in "9999 999 999". Both separating spaces stay when a group is empty, so 123
    // gets two in front and 0 gives the spaces alone. A minus goes ahead of it all. The positive
    // value of INT64_MIN does not fit in int64_t, so plain negation would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {1234567, "1 234 567"},
        {12345, " 12 345"},
        {123, "  123"},
        {0, "  "},
        {16777217, "16 777 217"},  // exact, not through a 32-bit float
        {9999999999, "9999 999 999"},
        {-5, "-  5"},
        {INT64_MIN, "-9223372036854 775 808"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(idPattern(id), text) << id;
}

}  // namespace
}  // namespace rot::menu
