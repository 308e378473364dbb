/*
 * Walks the player through a fixed series of advice pages, drawn into a scene panel that the
 * controller owns. The HUD snapshot drives opening and closing through hudSecurity, while a click
 * on the button goes to next, which checks the countdown in the controller's timers before it
 * moves the stage. Both then call updateSecurityText to redraw the page. The stage number lives
 * here, but the time left lives in the controller, so a change of stage has to restart that
 * countdown as well.
 */
#include "game/windows/security_tips.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

// Stages 1 to 8 show a counter such as "3/8"; a stage value above this is the closing reward page,
// which has another header picture and no counter.
constexpr int kLastNumberedStage = 8;
// The button captions in updateSecurityText spell out the same 5 by hand, so the two must change
// together.
constexpr int kUnlockSeconds = 5;

// The stages' texts; stage 4 is made with the support address.
struct Stage {
    const char* en;
    const char* ru;
};
// Entry k holds stage k + 1, so the order is the reading order. The null pair keeps the place of
// stage 4, which updateSecurityText handles before it looks here; removing the pair would shift
// each later stage by one.
constexpr Stage kStages[] = {
    {"Hello!\n\nWe just want you to remember to keep your account and character safe!\n\nWe "
     "prepared some tips for you.\n\nIt will take less than a minute.",
     "Здравствуйте!\n\nМы просто хотим, чтобы Вы помнили о безопасности своего аккаунта и "
     "персонажа!\n\nМы приготовили для Вас небольшие советы на эту тему.\nЭто займет меньше "
     "минуты."},
    {"Great!\n\nLet's start with the basics: never give your keys and passwords to anyone.\n\nIt "
     "takes some time to reset your key via the linked email and you may not be able to save your "
     "account in time.\nJust don't give your key and password to anyone!",
     "Отлично!\n\nНачнем с самого простого: никому не сообщайте Ваши ключи и пароли.\n\nСброс "
     "данных с помощью почты не всегда работает быстро, и Вы можете не успеть спасти свой "
     "аккаунт.\nПроще изначально никому не сообщать подобные данные."},
    {"If you have not yet linked the email to your account, it is best to do so as soon as "
     "possible in the settings.\n\nThe linked email will allow you to recover access to your "
     "account if you lose your keys or passwords.",
     "Если Вы до сих пор не привязали почту к своему аккаунту, лучше сделать это как можно скорее "
     "в настройках.\n\nПривязанная почта позволит восстановить доступ к аккаунту в случае утери "
     "ключей или паролей."},
    {nullptr, nullptr},
    {"Remember: we will never ask you for your key or password.\n\nTo help you, we will only "
     "specify the ID (at the top of the settings page) and the #number of your server. Maybe the "
     "IP too.\n\nIf someone asks you for any secret information such as a key or password - "
     "<color=red>IT'S A SCAM!</color>",
     "Помните: мы никогда не попросим у Вас ни ключ, ни пароль.\n\nЧтобы помочь Вам, мы уточним "
     "только ID (вверху на странице настройках) и номер сервера. Максимум IP-адрес.\n\nЕсли "
     "кто-то просит у Вас любые данные вроде ключа или пароля - <color=red>ЭТО "
     "МОШЕННИКИ!</color>"},
    {"There are many different situations in which you may encounter fraud.\n\nThe best way to "
     "avoid this is not to trust anyone and to be careful.",
     "Существует очень много самых разных ситуаций, в которых Вы можете столкнуться с "
     "мошенничеством.\n\nЛучший способ избежать этого - не доверять никому и быть внимательным."},
    {"There are no bugs or dupes for free resources in the game.\nThere are no cheats for the "
     "game to gain an advantage over other players.\nThe game has no hacks and no \"hacked "
     "version\".\nThere are no promo codes or cheat codes for the game.\nSuch things are only "
     "offered by scammers with the aim of stealing your keys, passwords and valuables.",
     "В игре нет багов и дюпов на бесплатные ресурсы.\nДля игры нет читов, позволяющих добиться "
     "преимущества над другими игроками.\nУ игры нет взлома и \"взломанной версии\".\nДля игры "
     "нет каких-либо промокодов и чит-кодов.\n\nТакие вещи предлагают только мошенники с целью "
     "украсть Ваши ценности."},
    {"That's all we wanted to tell you.\n\nOnce a week we will show this information again.\nThis "
     "is to make sure you don't get into bad situations and remember what you can expect from "
     "scammers.\n\nThank you for your attention and enjoy the game!",
     "Вот и все, что мы хотели Вам рассказать.\n\nРаз в неделю мы будем показывать эту "
     "информацию.\nЭто нужно, чтобы Вы не попали в плохие ситуации и помнили, чего можно ожидать "
     "от мошенников.\n\nБлагодарим за внимание и желаем приятной игры!"},
    {"As a reward for reading, we have sent you 100 Grimcoin. Good luck!",
     "В качестве награды за чтение, мы отправили Вам 100 Гримкоинов. Удачи!"},
};

// The address comes from the build settings at run time, so this page can't sit in the constant
// table. It is placed between colour tags that the label's rich text has to close again.
std::string supportStage(Language l, const std::string& address) {
    if (l == Language::English)
        return "If you have any problems, please ONLY contact us by email:\n<color=orange>" +
               address +
               "</color>\nWe don't have any other email addresses!!!\n\nIf someone asks you for "
               "any secret information such as a key or password - <color=red>IT'S A "
               "SCAM!</color>";
    return "Если у Вас возникли проблемы, обращайтесь ТОЛЬКО на нашу почту:\n<color=orange>" +
           address +
           "</color>\nДругой почты у нас НЕТ!\n\nЕсли кто-то просит у Вас любые данные вроде "
           "ключа или пароля - <color=red>ЭТО МОШЕННИКИ!</color>";
}
}  // namespace

SecurityTipsWindow::SecurityTipsWindow(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<SecurityTips>(*this);
}

void SecurityTipsWindow::buildViews(GameObject&) {
    // The scene's window, whose "Next" button and caption the fixed step counts down.
    GameObject* panel = controller().objects().securityPanel.get();
    // The labels and headers are children of the scene's panel, so without it there is nothing to
    // attach them to.
    if (!panel) return;
    GameObject& images1 =
        ui::panel(*panel, "securityHeaderImages1", at(Anchor::Top, {0, -20}, {1100, 120}));
    ui::image(images1, "securityShield", "securityShield", at(Anchor::Left, {20, 0}, {110, 110}));
    securityHeaderImages1 = images1.handle();
    GameObject& images2 =
        ui::panel(*panel, "securityHeaderImages2", at(Anchor::Top, {0, -20}, {1100, 120}));
    ui::image(images2, "securityReward", "securityReward", at(Anchor::Left, {20, 0}, {110, 110}));
    // Both headers occupy the same rectangle, so only one may be active; the reward header waits
    // until updateSecurityText reaches the last stage.
    images2.setActive(false);
    securityHeaderImages2 = images2.handle();
    securityTitle = ui::label(*panel, "securityTitle", "", 40, ui::Align::Center,
                              at(Anchor::Top, {0, -40}, {800, 70}))
                        .gameObject()
                        .handle();
    securityStage = ui::label(*panel, "securityStage", "", 30, ui::Align::Right,
                              at(Anchor::TopRight, {-30, -40}, {160, 60}))
                        .gameObject()
                        .handle();
    securityInformation = ui::label(*panel, "securityInformation", "", 30, ui::Align::TopLeft,
                                    at(Anchor::Center, {0, 0}, {1100, 380}))
                              .gameObject()
                              .handle();
}

void SecurityTipsWindow::run(Hook hook, float) {
    if (hook == Hook::Bindings)
        onClick(controller().objects().securityNextButton, [this] { next(); });
}

// Takes the snapshot's state and acts only when it differs from what is on screen, so repeated
// snapshots with the same state are harmless.
void SecurityTipsWindow::hudSecurity(bool present) {
    TestSocketIO& c = controller();
    const ObjectHandle& panel = c.objects().securityPanel;
    if (!present) {
        if (isShown(panel)) show(panel, false);
        return;
    }
    // A window that is already open keeps its stage and countdown; without this return, each
    // further snapshot would throw the reader back to stage 1.
    if (isShown(panel)) return;
    show(panel, true);
    // The stage is set before the redraw because updateSecurityText reads it for the header and
    // the counter, not only its argument.
    securityStageValue = 1;
    c.timers.securityNextStageTime = kUnlockSeconds;
    c.timers.securityNextStageTimer = 2;
    updateSecurityText(1);
}

// The body text follows the argument, while the header pictures and the counter follow
// securityStageValue. Callers therefore pass the stage they have just stored, or the page would
// show mixed parts.
void SecurityTipsWindow::updateSecurityText(int value) {
    TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    // The caption starts at the full count again; the fixed step rewrites it as the seconds pass.
    setText(c.objects().securityNextAndTimer, byLanguage(l, "Next (5)", "Далее (5)"));
    const bool last = securityStageValue > kLastNumberedStage;
    show(securityHeaderImages1, !last);
    show(securityHeaderImages2, last);
    setText(securityStage, last ? std::string() : std::to_string(securityStageValue) + "/8");
    setText(securityTitle, byLanguage(l, "Security tips", "Правила безопасности"));
    // Outside 1 to 9 the old body text stays, and the table lookup below can't run past its nine
    // entries.
    if (value < 1 || value > 9) return;
    if (value == 4)
        return setText(securityInformation, supportStage(l, c.buildSettings().supportEmail));
    // Stages count from 1 and the table from 0: stage 5 reads entry 4.
    const Stage& s = kStages[value - 1];
    setText(securityInformation, byLanguage(l, s.en, s.ru));
}

// Only switches the panel, leaving stage, text and countdown alone. A panel shown this way also
// counts as open for hudSecurity, which then won't restart it.
void SecurityTipsWindow::securityRules(bool on) {
    show(controller().objects().securityPanel, on);
}

void SecurityTipsWindow::next() {
    TestSocketIO& c = controller();
    // The countdown is checked here as well as through the button's interactable state, since
    // hudSecurity starts it without disabling the button. An early click just plays the sound.
    if (c.timers.securityNextStageTime <= 0) {
        if (securityStageValue > kLastNumberedStage) {
            c.callTask("securityEnd");  // the window stays until a snapshot without "sec"
        } else {
            // From stage 8 the click leads to 9, the reward page; the next accepted click finds 9
            // > 8 and takes the branch above instead.
            ++securityStageValue;
            c.timers.securityNextStageTimer = 1.25f;
            updateSecurityText(securityStageValue);
            // Restarting the countdown locks the new page; until it reaches zero again, further
            // clicks fall through to the sound.
            c.timers.securityNextStageTime = kUnlockSeconds;
            setInteractable(c.objects().securityNextButton, false);
        }
    }
    c.playClickSound();
}

}  // namespace rot::game
