// The texts of the e-mail panels: their captions (all of them for the language switch, and per
// panel for the "mail" handler, which sets the captions of the panel it shows), the popups of the
// inputs, the confirm windows the panels open, and the age of the last key change.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/captions.h"

namespace rot::menu {

using game::Caption;
using game::Language;

// Every caption the language switch sets (the waiting panel's title in its short form).
std::span<const Caption> mailSwitchedCaptions();

// What the "mail" handler sets on the panel it shows.
std::span<const Caption> saveMailCaptions();
std::span<const Caption> confirmMailCaptions();
std::span<const Caption> delayMailCaptions();  // the title in the handler's longer form
std::span<const Caption> mailOptionsCaptions();
std::span<const Caption> resetConfirmCaptions();

inline constexpr Caption kEnterEmail{"", "Please, enter your email.",
                                     "Пожалуйста, укажите ваш e-mail."};
inline constexpr Caption kEnterCode{"", "Please, enter the confirmation code.",
                                    "Пожалуйста, введите код подтверждения."};

// A confirm window a panel's button opens, and the event accepting it sends.
struct MailConfirm {
    std::string_view type;
    Caption title;
    Caption description;
};
inline constexpr MailConfirm kConfirmCancel{
    "confirmCancel",
    {"", "Cancel the process?", "Отменить процесс?"},
    {"", "Are you sure you want to cancel the confirmation process?",
     "Вы действительно хотите отменить процесс подтверждения?"}};
inline constexpr MailConfirm kResetKey{
    "resetKey",
    {"", "Reset Key?", "Сменить ключ?"},
    {"",
     "Are you sure you want to change the access key for this account? The new key will be sent "
     "to your email address.",
     "Вы действительно хотите сменить ключ доступа для этого аккаунта? Новый ключ доступа будет "
     "отправлен на Вашу почту."}};
inline constexpr MailConfirm kResetMail{
    "resetMail",
    {"", "Unlink email?", "Отвязать почту?"},
    {"",
     "Do you really want to start the process of unlinking your mail? The process will take 30 "
     "days. You can cancel the process at any time before it ends.",
     "Вы действительно хотите начать процесс отвязки почты? Процесс займет 30 дней. Вы можете "
     "отменить процесс в любой момент до его окончания."}};
inline constexpr MailConfirm kResetMailCancel{"resetMailCancel",
                                              {"", "Cancel the process?", "Отменить процесс?"},
                                              {"", "Are you sure you want to cancel the process",
                                               "Вы действительно хотите отменить процесс?"}};
inline constexpr MailConfirm kResetCancel{"resetCancel",
                                          {"", "Cancel the process?", "Отменить процесс?"},
                                          {"", "Are you sure you want to cancel the process",
                                           "Вы действительно хотите отменить процесс?"}};

// "You have changed your access key:\n<color=orange><size=24>" + the age + "</size></color>.\n_".
// The age of s seconds: below 5 "just now", below a minute "{0} seconds ago", below an hour the
// whole minutes, below a day the whole hours, below 30 days the whole days, then "a long time
// ago" (a negative age counts as below 5).
std::string keyChangeAgeText(int64_t seconds, Language language);

}  // namespace rot::menu
