/*
 * Gives two confirm types their effect once the player accepts: one stores a local setting, the
 * other sends the server a request. Both then hide the interaction window.
 */
#include "social/social_module.h"

#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/settings/settings_store.h"

namespace rot::social {

using game::ConfirmAction;

void SocialModule::bindEvents(game::EventBinder& b) {
    // Both close the player actions window they were opened from.
    b.confirm("acceptChatRules", [this](const ConfirmAction&) {
        controller().settings().setString("chatRules", "yes");
        game::show(controller().panels.InteractWindow, false);
    });
    // A confirm value without a player id sends nothing, yet the window is still hidden.
    b.confirm("reportPlayer", [this](const ConfirmAction& a) {
        if (const std::optional<int64_t> id = a.playerId()) report(*id);
        game::show(controller().panels.InteractWindow, false);
    });
}

void SocialModule::report(int64_t playerId) {
    controller().emit("report", game::idMessage(playerId));
}

}  // namespace rot::social
