/*
 * Builds a small table in which a translation sits beside its English text under a suffixed key,
 * and looks texts up in it with English as the fallback.
 */
#include "game/localized_texts.h"

namespace rot::game {

LocalizedTexts makeMultiLang() {
    return {
        {"TurnOffSound", "Turn Off sound"},
        {"TurnOnSound", "Turn On sound"},
        {"TurnOffSound_RU", "Отключить звук"},
        {"TurnOnSound_RU", "Включить звук"},
        {"CantMoveUntilStarted", "You can't move until the match started."},
        {"CantMoveUntilStarted_RU", "Вы не можете двигаться, пока матч не начался."},
        {"WeakConnection", "Weak connection detected."},
        {"WeakConnection_RU", "Обнаружено слабое соединение."},
        {"fishingHoldButtonTip", "Tip: hold the fishing button."},
        {"fishingHoldButtonTip_RU", "Совет: нажмите и удерживайте кнопку рыбалки."},
    };
}

std::string lookupLang(const LocalizedTexts& table, std::string_view currentLang,
                       std::string_view key) {
    if (currentLang != "EN") {
        // "WeakConnection" with "RU" tries "WeakConnection_RU" first. A language without a twin,
        // such as "DE", falls through to the English text below.
        std::string twin = std::string(key) + "_" + std::string(currentLang);
        if (auto it = table.find(twin); it != table.end()) return it->second;
    }
    if (auto it = table.find(key); it != table.end()) return it->second;
    return {};
}

}  // namespace rot::game
