/*
 * Keeps the English and Russian texts of the e-mail panels in constant tables and words the age of
 * the last key change. One large table serves the language switch; five small ones serve single
 * panels and are applied when a "mail" event shows the panel. Wording needed in several tables is
 * held once, as a caption, a bare string or a small builder, so one edit reaches each use. The
 * tables may still differ for the same element, as the title of the waiting panel does.
 */
#include "menu/mail/mail_texts.h"

#include "platform/base/text.h"

namespace rot::menu {

namespace {

// A caption belongs to one element, so buttons with the same wording differ only in the name
// passed in. Being constexpr, the call can be used inside the constant tables below.
constexpr Caption kConfirm(std::string_view element) {
    return {element, "Confirm", "Подтвердить"};
}
constexpr Caption kCancel(std::string_view element) {
    return {element, "Cancel", "Отмена"};
}

constexpr Caption kSaveMailTitle{
    "saveMailTitle",
    "Enter your <color=orange>E-mail</color> to <color=orange>secure</color> this account.",
    "Укажите Ваш <color=orange>E-mail</color>, чтобы <color=orange>обезопасить</color> аккаунт."};
constexpr Caption kSaveMailTitle2{
    "saveMailTitle2",
    "After confirming your <color=orange>email</color>, you will be able to "
    "<color=orange>restore</color> your account and <color=orange>change</color> your password.",
    "Подтвердив почту, Вы сможете <color=orange>восстанавливать</color> аккаунт и "
    "<color=orange>менять</color> пароль."};
// These are bare strings and not a Caption because two elements show them: confirmMailTitle and
// resetConfirmTitle.
constexpr const char* kCodeSentEn =
    "We have sent the <color=orange>confirmation code</color> to your email address.";
constexpr const char* kCodeSentRu =
    "Мы отправили на Вашу почту <color=orange>код подтверждения</color>.";
constexpr Caption kConfirmMailTitle3{
    "confirmMailTitle3",
    "If you <color=orange>haven't received</color> any message, check the <color=orange>«Spam» "
    "folder</color>.\nIf you couldn't find the email, click Cancel and enter the email again.",
    "Если код <color=orange>не пришел</color>, проверьте <color=orange>папку «Спам»</color>.\nЕсли "
    "код никуда не пришел, нажмите Отмена и укажите почту снова."};
// Differs from kConfirmMailTitle3 in its element and in the closing advice: the player is told to
// try again, not to enter the address again. The two therefore cannot share one constant.
constexpr Caption kResetConfirmTitle2{
    "resetConfirmTitle2",
    "If you <color=orange>haven't received</color> any message, check the <color=orange>«Spam» "
    "folder</color>.\nIf you couldn't find the email, click Cancel and try again.",
    "Если код <color=orange>не пришел</color>, проверьте <color=orange>папку «Спам»</color>.\nЕсли "
    "код никуда не пришел, нажмите Отмена и попробуйте снова."};
// The three days are only wording. The countdown on the panel is armed with the "delay" of the
// event, so changing one does not change the other.
constexpr Caption kDelayTitle1{"delayMailTitle1",
                               "Due to security reasons, you need to wait for 3 days:",
                               "В целях безопасности, Вам нужно подождать 3 дня:"};
constexpr Caption kDelayTitle2{
    "delayMailTitle2",
    "This delay is necessary so that the real owner of the account would have time to cancel the "
    "process if this email address was added by another person.",
    "Это нужно, чтобы настоящий владелец аккаунта успел бы отменить этот процесс, если почту "
    "привязал другой человек."};
constexpr Caption kMailOptionsTitle{"mailOptionsTitle",
                                    "You have successfully confirmed your email address.",
                                    "Вы установили почту для этого аккаунта."};
constexpr Caption kMailOptionsResetTitle{"mailOptionsResetTitle", "Reset Key", "Сменить ключ"};

// The rows here are also in kSwitched. Changing the shared constant updates both tables, while
// editing a row in place would change one alone.
constexpr Caption kSaveMail[] = {kSaveMailTitle, kSaveMailTitle2, kConfirm("saveMailSaveTitle")};
constexpr Caption kConfirmMail[] = {
    {"confirmMailTitle", kCodeSentEn, kCodeSentRu},
    {"confirmMailTitle2", "Enter the code:", "Введите код:"},
    kConfirmMailTitle3,
    kConfirm("confirmMailButtonTitle"),
    kCancel("confirmMailCancelTitle"),
};
// This title ends with a line for the address and a line break, because mailJson appends the
// address straight to the label's text. Text added after that break would come between the heading
// and the address.
constexpr Caption kDelayMail[] = {
    {"delayMailTitle",
     "You have <color=yellow>successfully</color> confirmed your email address!\n\nCurrent email "
     "address:\n",
     "Вы <color=yellow>успешно</color> подтвердили свою почту!\n\nУказанная почта:\n"},
    kDelayTitle1,
    kDelayTitle2,
    kCancel("delayMailCancelTitle"),
};
// The unlink button's two texts are not listed here; in this group of tables only kSwitched
// carries them.
constexpr Caption kMailOptions[] = {kMailOptionsTitle, kMailOptionsResetTitle};
constexpr Caption kResetConfirm[] = {
    {"resetConfirmTitle", kCodeSentEn, kCodeSentRu},
    {"resetConfirmTitle1", "Enter the code:", "Введите код:"},
    kResetConfirmTitle2,
    kConfirm("resetConfirmButtonTitle"),
    kCancel("resetConfirmCancelTitle"),
};

// Covers elements of all the e-mail panels, whichever is showing. The recovery and unlink-process
// texts appear in no other table here, so removing their rows would leave those labels without a
// source. The title of the waiting panel is the short form, without the address line that
// kDelayMail has.
constexpr Caption kSwitched[] = {
    {"recoverButton2Title", "Lost access?", "Потеряли доступ?"},
    {"recoverKeyOpenTitle", "Lost access?", "Потеряли доступ?"},
    {"recoverMailBackTitle", "Back", "Назад"},
    {"recoverKeyTitle", "Enter the <color=orange>E-mail address</color> of your account.",
     "Введите <color=orange>E-mail</color>, который привязан к нужному аккаунту."},
    {"recoverKeyTitle1",
     "The <color=orange>access key</color> will be sent to your E-mail address.",
     "На почту будет отправлен <color=orange>ключ доступа</color> к аккаунту."},
    {"recoverKeyButtonTitle", "Recover", "Восстановить"},
    kSaveMailTitle,
    kSaveMailTitle2,
    kConfirm("saveMailSaveTitle"),
    kConfirm("confirmMailButtonTitle"),
    kConfirm("resetConfirmButtonTitle"),
    {"confirmMailTitle", kCodeSentEn, kCodeSentRu},
    {"resetConfirmTitle", kCodeSentEn, kCodeSentRu},
    {"confirmMailTitle2", "Enter the code:", "Введите код:"},
    {"resetConfirmTitle1", "Enter the code:", "Введите код:"},
    kConfirmMailTitle3,
    kResetConfirmTitle2,
    kCancel("confirmMailCancelTitle"),
    kCancel("resetConfirmCancelTitle"),
    kCancel("delayMailCancelTitle"),
    {"delayMailTitle", "You have <color=yellow>successfully</color> confirmed your email address!",
     "Вы <color=yellow>успешно</color> подтвердили свою почту!"},
    kDelayTitle1,
    kDelayTitle2,
    kMailOptionsTitle,
    kMailOptionsResetTitle,
    {"mailOptionsResetMailTitle", "Unlink email", "Отвязать почту"},
    {"mailOptionsResetMailTitle2", "The process will take 30 days", "Процесс занимает 30 дней"},
    {"mailResetProcessTitle", "Your email address is in the process of being unlinked...",
     "Идет процесс отвязки почты..."},
    {"mailResetProcessCancelTitle", "Cancel the process", "Отменить процесс"},
    {"mailResetProcessWarning",
     "If it wasn't you who have started this process, cancel it and reset the access key!!!",
     "Если вы не запускали этот процесс, отмените его и сбросьте ключ!!!"},
};

}  // namespace

// This accessor and the five below return views of static arrays: nothing is copied, and the spans
// stay valid for the whole run.
std::span<const Caption> mailSwitchedCaptions() {
    return kSwitched;
}
std::span<const Caption> saveMailCaptions() {
    return kSaveMail;
}
std::span<const Caption> confirmMailCaptions() {
    return kConfirmMail;
}
std::span<const Caption> delayMailCaptions() {
    return kDelayMail;
}
std::span<const Caption> mailOptionsCaptions() {
    return kMailOptions;
}
std::span<const Caption> resetConfirmCaptions() {
    return kResetConfirm;
}

// Picks the first range whose limit is above the age, then divides by its unit and drops the
// remainder. For 7300 seconds the limits 5, 60 and 3600 fail, 86400 matches, and 7300 / 3600 gives
// "2 hours ago".
std::string keyChangeAgeText(int64_t s, Language language) {
    const bool en = language == Language::English;
    // Rows of this type must stay in ascending order of their limit, since the first match wins; a
    // larger limit placed earlier would hide the rows after it.
    struct Range {
        int64_t below, unit;
        const char* en;
        const char* ru;
    };
    // Below `below` seconds the age is written in whole `unit`s; unit 0: a text without a number.
    static constexpr Range kRanges[] = {
        {5, 0, "just now", "только что"},
        {60, 1, "{0} seconds ago", "{0} секунд назад"},
        {3600, 60, "{0} minutes ago", "{0} минут назад"},
        {86400, 3600, "{0} hours ago", "{0} часов назад"},
        {2592000, 86400, "{0} days ago", "{0} дней назад"},
    };
    // Stays in place when no range matches, that is from 2592000 seconds on. One second less still
    // gives 2591999 / 86400 = 29 days.
    std::string age = en ? "a long time ago" : "очень давно";
    for (const Range& r : kRanges)
        if (s < r.below) {
            // A negative age is below 5 and so reads "just now", the same as 0 to 4 seconds.
            age = en ? r.en : r.ru;
            // Unit 0 marks a text without a number, so this test also keeps the division from
            // dividing by zero.
            if (r.unit > 0) age = replaceAll(age, "{0}", std::to_string(s / r.unit));
            break;
        }
    // Both headings open a color and a size tag that the shared ending closes in reverse order, so
    // a change to the tags must be made in all three strings.
    return std::string(en ? "You have changed your access key:\n<color=orange><size=24>"
                          : "Недавняя смена ключа доступа:\n<color=orange><size=24>") +
           age + "</size></color>.\n_";
}

}  // namespace rot::menu
