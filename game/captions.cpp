#include "game/captions.h"

namespace rot::game {

const ConnectionCaptions& connectionCaptions(bool english) {
    static const ConnectionCaptions en{
        nullptr,
        nullptr,
        "Reconnect",
        "Main Menu",
        {"Home Zone", "Monster Haunt", "PvP Zone", "Survivor Bases", "Personal Base"},
        "Travel",
    };
    static const ConnectionCaptions ru{
        "Загрузка...",
        "Если вы видите это сообщение дольше 10 секунд, проверьте свое интернет соединение или "
        "попробуйте перезапустить игру через 5 минут.",
        "Переподключиться",
        nullptr,
        {"Домашняя Зона", "Логово Монстров", "Горячая Точка", "Базы Выживших", "Личная База"},
        nullptr,
    };
    return english ? en : ru;
}

const SceneTexts& sceneTexts() {
    static const SceneTexts texts{
        "Loading...",
        "If you see this message for longer than 10 seconds, check your internet connection or "
        "try restarting the game in 5 minutes.",
        "Главное меню",
        "Отправиться",
    };
    return texts;
}

}  // namespace rot::game
