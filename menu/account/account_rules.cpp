/*
 * Decides what the account forms accept and how the account number looks, without touching views,
 * settings or the network. The form code strips the spaces first, then passes the results to
 * registrationFault and shows the caption it returns.
 */
#include "menu/account/account_rules.h"

#include "platform/base/text.h"

namespace rot::menu {

namespace {

// Compared with "less than", so 5 characters pass and 4 fail.
constexpr size_t kShortest = 5;

constexpr game::Caption kLoginTooShort{
    "", "The login is too short. More than 5 symbols required.",
    "Логин слишком короткий. Используйте как минимум 5 символов."};
constexpr game::Caption kPasswordTooShort{
    "", "The password is too short. More than 5 symbols required.",
    "Пароль слишком короткий. Используйте как минимум 5 символов."};
constexpr game::Caption kRepeatEmpty{"", "Please, enter the password again.",
                                     "Пожалуйста, введите пароль повторно."};
constexpr game::Caption kNoMatch{"", "Passwords didn't match", "Пароли не совпадают."};
constexpr game::Caption kSameAsLogin{"", "The password cannot be the same as the login.",
                                     "Нельзя использовать одинаковые логин и пароль."};

}  // namespace

std::string withoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Working on bytes is sound for UTF-8, where the bytes of a multi-byte character are never
    // 0x20.
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

bool isTypedKeyAccepted(std::string_view typed) {
    return codePointCount(typed) == kTypedKeyLength;
}

std::optional<game::Caption> registrationFault(std::string_view login, std::string_view password,
                                               std::string_view repeated) {
    if (codePointCount(login) < kShortest) return kLoginTooShort;
    if (codePointCount(password) < kShortest) return kPasswordTooShort;
    // Tested before the comparison, so a field left blank gets its own message instead of the
    // mismatch one.
    if (repeated.empty()) return kRepeatEmpty;
    if (repeated != password) return kNoMatch;
    if (password == login) return kSameAsLogin;
    return std::nullopt;
}

std::string idPattern(int64_t id) {
    // The magnitude as unsigned, so the most negative id has one too.
    uint64_t magnitude =
        id < 0 ? uint64_t(0) - static_cast<uint64_t>(id) : static_cast<uint64_t>(id);
    // For 1234567890 the groups are "1234", "567" and "890". For 12345 they are an empty one, "12"
    // and "345". Zero leaves all three empty, so the result is just the two spaces.
    const std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    const size_t n = digits.size();
    const std::string last = n > 3 ? digits.substr(n - 3) : digits;
    const std::string middle = n > 6   ? digits.substr(n - 6, 3)
                               : n > 3 ? digits.substr(0, n - 3)
                                       : "";
    const std::string first = n > 6 ? digits.substr(0, n - 6) : "";
    return (id < 0 ? "-" : "") + first + " " + middle + " " + last;
}

}  // namespace rot::menu
