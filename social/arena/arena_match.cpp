// The running match, read from the "HUD" snapshot at its rows "a" and "sT".
#include <optional>
#include <string>

#include "game/components/time_text.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "social/arena/arena_lobby.h"

namespace rot::social {

using game::show;

// The scores and the time are keys of the snapshot itself, beside "a", whose value is not read
// here: its presence alone means a match runs.
void ArenaLobby::matchRow(const Json& d) {
    if (!has(d, "a")) {
        ArenaActive = false;
        show(ArenaScorePanel, false);
        // The button comes back only with ArenaLoc set and the lobby closed, so this does not put
        // it beside the open window.
        if (ArenaLoc && !game::isShown(ArenaPanel)) show(ArenaPanelOpenObj, true);
        return;
    }
    ArenaActive = true;
    show(ArenaPanelOpenObj, false);
    show(ArenaPanel, false);
    show(ArenaScorePanel, true);
    // A missing value keeps the text last drawn.
    if (const std::optional<int32_t> red = getInt(d, "sR"))
        game::setText(ArenaRedScore, std::to_string(*red));
    if (const std::optional<int32_t> blue = getInt(d, "sB"))
        game::setText(ArenaBlueScore, std::to_string(*blue));
    if (const std::optional<float> left = getFloat(d, "aT"))
        game::setText(ArenaTime, game::minutesSecondsText(*left));
}

void ArenaLobby::startCountdown(const Json& d) {
    const std::optional<int32_t> seconds = getInt(d, "sT");
    // A count of 0 or less raises no alert; 1 is the last that does.
    if (!seconds || *seconds < 1) return;
    const std::string n = std::to_string(*seconds);
    controller().dialogs().ShowAlert(controller().currentLanguage() == game::Language::English
                                         ? "Match will start in " + n + " seconds."
                                         : "Матч начнется через " + n + " сек.");
}

}  // namespace rot::social
