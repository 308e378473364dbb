/*
 * Holds English and Russian menu texts as constant data and hands out the switched ones as a view.
 * Each row ties one element name to its two texts, so a new row in the table reaches the
 * accessor's callers with no other change here. The long connection text stays outside the table
 * and is reached by its own name.
 */
#include "menu/captions.h"

namespace rot::menu {

namespace {

// Rows are keyed by element, not by wording: "Settings" appears twice because two elements show
// it.
constexpr Caption kSwitched[] = {
    {"updateTitle", "New update", "Новое обновление"},
    {"updateText", "We've released the new update for Rotlan Online!",
     "Мы выпустили новое обновление для Rotlan Online!"},
    {"updateDownloadTitle", "Download update", "Скачать обновление"},
    {"settingsButtonTitle", "Settings", "Настройки"},
    {"Menu3HeadTitle", "Settings", "Настройки"},
    {"backToMenuTitle", "Back", "Вернуться"},
    {"languageSettingTitleText", "Language Settings", "Настройки языка"},
    {"disclaimerText",
     "Dear players! \nPlease be patient with our project, as this is our first release and we are "
     "still working on improving it.\nFollow the news on our Instagram or VKontakte:",
     "Дорогие игроки! \nОтнеситесь к нашему проекту с терпением. Мы все еще работаем над его "
     "улучшением.\nСледите за новостями в нашем Инстаграме или ВКонтакте:"},
    {"supportTitle", "Tech.support", "Техническая поддержка"},
    {"supportButtonTitle", "Need help?", "Нужна помощь?"},
    {"supportChatButtonTitle", "Support chat", "Чат поддержки"},
    {"supportDontDropTitle", "Please don't uninstall the game so you don't lose this dialogue.",
     "Пожалуйста, не удаляйте игру, чтобы не потерять этот диалог."},
    {"supportNoMessagesTitle", "If you have a problem, write to us.\nWe will try to help you :)",
     "Если у вас возникла проблема, напишите нам.\nМы постараемся вам помочь :)"},
    {"supportMessagesInputFieldPlaceholder", "Tell us about your problem...",
     "Опишите вашу проблему..."},
};

}  // namespace

// A const at namespace scope has internal linkage by default; the extern declaration in the
// included header is what lets other files link to this one.
const Caption kBadConnectionText{
    "badConnectionText",
    "A connection problem has been detected.\n\nCheck your Internet connection. If you have the "
    "connection, but the game still does not work, please try again in 10 minutes, or use a "
    "VPN.\n\nFix the problem, then restart to the game, or use the button:",
    "Обнаружена проблема с соединением.\n\nПроверьте ваше интернет-соединение. Если у вас "
    "работает интернет, но не работает игра, попробуйте перезайти через 10 минут, либо "
    "воспользуйтесь VPN.\n\nУстраните проблему, после чего перезайдите в игру, или "
    "воспользуйтесь кнопкой:"};

// The span points into a static array, so it stays valid for the whole run.
std::span<const Caption> switchedCaptions() {
    return kSwitched;
}

}  // namespace rot::menu
