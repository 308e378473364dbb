#include "game/control/control_module.h"

#include "game/test_socket_io.h"
#include "game/widgets.h"

namespace rot::game {

void ControlModule::bindEvents(EventBinder& b) {
    for (const char* event : {"alertObj", "notify", "pointer", "snd", "bc", "sl", "so", "pocket",
                              "showAlert", "showOk"})
        b.ignore(event);
    b.ignoreDatagram("bc");
    b.confirm("skillsDiscard", [this](const ConfirmAction&) { controller().callTask("discard"); });
    b.confirm("skillsReset", [this](const ConfirmAction&) { controller().callTask("skres"); });
}

void ControlModule::run(Hook hook, float dt) {
    if (hook == Hook::Countdowns) alertObjTimer -= dt;
    if (hook == Hook::NoticeObject) noticeObject();
}

void ControlModule::noticeObject() {
    const ObjectHandle& notice = controller().objects().alertObj;
    if (alertObjTimer > 0 && !alertObjBool) {
        alertObjBool = true;
        show(notice, true);
    }
    if (alertObjTimer <= 0 && alertObjBool) {
        alertObjBool = false;
        show(notice, false);
    }
}

}  // namespace rot::game
