// The shot reports: what a shot's ray hit, or where it missed, told to the server as "cSh".
#include <string>

#include "game/aim/aim_math.h"
#include "game/aim/aim_module.h"
#include "game/avatar_control.h"
#include "game/object_identity.h"
#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::game {

namespace {
constexpr int64_t kIdOffset = 1000000;
constexpr int kObjColLayer = 15;
}  // namespace

std::optional<int64_t> AimModule::objectIdAbove(GameObject& collider, int levels) {
    GameObject* o = &collider;
    // The walk stops at null if the parents run out, which then counts as having no object.
    for (int i = 0; i < levels && o; ++i) o = o->parent();
    const ObjectIdentity* object = o ? o->get<ObjectIdentity>() : nullptr;
    if (object) return object->objectId();
    if (!warnedNoObject_) {
        warnedNoObject_ = true;
        log::warning("[aim] a shot hit \"" + collider.name() +
                     "\", which belongs to no world object; such hits are not reported");
    }
    return std::nullopt;
}

// The hit point is stored first, in server scale, because cSh reads it from the members. A
// collider that matches neither branch sends no report.
void AimModule::bCol(const RaycastHit& hit) {
    _cshX = hit.point.x;
    _cshY = hit.point.y * 1.5f;
    GameObject* col = hit.object.get();
    if (!col) return;
    if (hit.layer == kObjColLayer || hit.name == "objCol" || hit.name == "buildCol") {
        const int levels = hit.name == "buildCol" ? 3 : 2;
        if (const std::optional<int64_t> id = objectIdAbove(*col, levels)) {
            // The report carries the plain id, while objID keeps it raised by the offset for later
            // misses. Hitting object 42 sends 42 and leaves 1000042.
            objID = *id + kIdOffset;
            cSh("o", *id);
        }
    } else if (hit.name == "pCol") {
        GameObject* parent = col->parent();
        const AvatarControl* avatar = parent ? parent->get<AvatarControl>() : nullptr;
        if (!avatar) {
            if (!warnedNoAvatar_)
                log::warning(
                    "[aim] a shot hit a \"pCol\" whose parent is no avatar; such hits "
                    "are not reported");
            warnedNoAvatar_ = true;
            return;
        }
        const int64_t id = avatar->avatarPlayerId();
        objID = id + kIdOffset;
        cSh("p", id);
    }
}

// A miss is sent as type "o" with the objID left by the last identified hit, player or object, or
// 1000000 before the first one.
void AimModule::bCol2(float x, float y) {
    _cshX = x;
    _cshY = y * 1.5f;
    cSh("o", objID);
}

void AimModule::cSh(std::string_view t, int64_t id) {
    TestSocketIO& c = controller();
    // Raised before the text is built, so each report carries a new number.
    c.weapon.shotID += 1;
    // The aim point goes along as x1 and y1, its y scaled back to the server's; without the marker
    // both are 0.
    const Vec3 p1 = c.objects().proj[0] ? c.objects().proj[0]->worldPosition() : Vec3{};
    c.sendSocketPack("cSh", shotReportText(t, id, c.weapon.shotID, _cshX, _cshY,
                                           c.control.shootAngle, p1.x, p1.y * 1.5f));
}

}  // namespace rot::game
