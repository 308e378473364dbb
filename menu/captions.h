// The menu's captions: element name, English and Russian text, set by the one caption mechanism.
#pragma once

#include <span>
#include <string_view>

#include "game/captions.h"

namespace rot::menu {

using game::Caption;

// Every caption the switch sets, for the panels built so far.
std::span<const Caption> switchedCaptions();

// Texts set elsewhere than in the switch.
inline constexpr Caption kBadConnectionTitle{"badConnectionTitle", "Connection problem",
                                             "Проблема с соединением"};
inline constexpr Caption kReconnectText{"reconnectText", "Reconnect", "Переподключиться"};
extern const Caption kBadConnectionText;
inline constexpr Caption kPlayCaption{"searchButton", "Play!", "Играть!"};
inline constexpr Caption kLoadingCaption{"searchButton", "Loading...", "Загрузка..."};
// The title of the information popups.
inline constexpr Caption kInformationTitle{"", "Information", "Информация"};

}  // namespace rot::menu
