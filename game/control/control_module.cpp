#include "game/control/control_module.h"

#include "game/security_tips.h"
#include "game/test_socket_io.h"

namespace rot::game {

void ControlModule::bindEvents(EventBinder& b) {
    for (const char* event : {"bc", "sl", "so"}) b.ignore(event);
    b.bind("HUD", [this](const Json* d) { hudStandIn(d); });
    b.ignoreDatagram("bc");
    b.confirm("skillsDiscard", [this](const ConfirmAction&) { controller().callTask("discard"); });
    b.confirm("skillsReset", [this](const ConfirmAction&) { controller().callTask("skres"); });
}

void ControlModule::hudStandIn(const Json* data) {
    if (!data) return;
    TestSocketIO& c = controller();
    if (SecurityTips* tips = c.find<SecurityTips>()) tips->hudSecurity(has(*data, "sec"));
    if (std::optional<int32_t> root = getInt(*data, "root")) c.mode.adminValue = *root;
}

}  // namespace rot::game
