// The captions the menu's language switch writes: element name, English and Russian text.
#pragma once

#include <span>
#include <string_view>

namespace rot::menu {

struct Caption {
    std::string_view element;
    std::string_view en;
    std::string_view ru;

    std::string_view in(std::string_view lang) const { return lang == "EN" ? en : ru; }
};

// Every caption the switch sets, for the panels built so far.
std::span<const Caption> switchedCaptions();

// Texts set elsewhere than in the switch.
inline constexpr Caption kBadConnectionTitle{"badConnectionTitle", "Connection problem",
                                             "Проблема с соединением"};
inline constexpr Caption kReconnectText{"reconnectText", "Reconnect", "Переподключиться"};
extern const Caption kBadConnectionText;
inline constexpr Caption kPlayCaption{"searchButton", "Play!", "Играть!"};
inline constexpr Caption kLoadingCaption{"searchButton", "Loading...", "Загрузка..."};

}  // namespace rot::menu
