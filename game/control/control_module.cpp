/*
 * Binds the two skills confirmations to controller tasks: "skillsDiscard" calls "discard" and
 * "skillsReset" calls "skres".
 */
#include "game/control/control_module.h"

#include "game/test_socket_io.h"

namespace rot::game {

void ControlModule::bindEvents(EventBinder& b) {
    b.confirm("skillsDiscard", [this](const ConfirmAction&) { controller().callTask("discard"); });
    b.confirm("skillsReset", [this](const ConfirmAction&) { controller().callTask("skres"); });
}

}  // namespace rot::game
