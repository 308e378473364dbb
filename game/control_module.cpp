/*
 * Registers a fixed list of event names as ignored, with no handler behind them.
 */
#include "game/control_module.h"

namespace rot::game {

void ControlModule::bindEvents(EventBinder& b) {
    for (const char* event : {"alertObj", "notify", "pointer", "snd", "bc", "sl", "so", "pocket",
                              "HUD", "showAlert", "showOk"})
        b.ignore(event);
}

}  // namespace rot::game
