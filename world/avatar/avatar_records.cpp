// Applying player state records: the first one (justCreated) and every later one (updateData).
#include "world/avatar/player_control3.h"

#include <cmath>

#include "game/motion/movement_math.h"
#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "world/avatar/record_values.h"

namespace rot::world {
namespace {

float distance2d(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace

void Player_control3::adoptController(game::TestSocketIO* controller) {
    if (!_sock && controller) _sock = controller;
}

bool Player_control3::readPosition(const Json& record) {
    const std::optional<float> x = recordCoordinate(record, "x");
    const std::optional<float> y = recordCoordinate(record, "y");
    if (x) x2 = serverX = *x;
    if (y) y2 = serverY = *y;
    return x || y;
}

void Player_control3::applyBars(const Json& record) {
    if (has(record, "st")) {
        if (const std::optional<float> st = recordNumber(record, "st")) {
            statusBarTimeLeft = *st;
            if (statusBarTimeMax <= 0.0001f || statusBarTimeMax < *st) statusBarTimeMax = *st;
        }
    } else {
        statusBarTimeLeft = 0;
    }
    if (const std::optional<int> h = recordInt(record, "h")) applyHitPoints(*h);
    if (const std::optional<float> hp = recordNumber(record, "hp")) applyHpFraction(*hp);
}

void Player_control3::applyLastWay(const Json& record) {
    // A way outside 0..7 is kept: facing it keeps the current facing.
    if (const std::optional<int> way = recordInt(record, "lW")) _lastWay = *way;
}

void Player_control3::justCreated(const Json& record, game::TestSocketIO* controller) {
    adoptController(controller);
    GameObject* root = container();
    const std::optional<float> x = recordCoordinate(record, "x");
    const std::optional<float> y = recordCoordinate(record, "y");
    if (!isMenuPreview && root && (x || y)) {
        const Vec3 p = root->worldPosition();
        const float px = x.value_or(p.x), py = y.value_or(p.y);
        const Vec3 at{px, py, game::avatarDepth(py)};
        root->setWorldPosition(at);
        motion.startPosition = at;
    }
    spawnToggle();

    std::optional<std::string> name = recordText(record, "name");
    if (name) playerName = std::move(*name);
    if (const std::optional<int64_t> clan = recordId(record, "clan"))
        if (clanID != *clan) clanID = *clan;
    if (std::optional<std::string> ct = recordText(record, "ct")) {
        clanName = std::move(*ct);
        updateNickname();
    } else if (isMenuPreview) {
        clanID = -1;
        clanName.clear();
        updateNickname();
    } else if (name) {
        updateNickname();
    }

    if (std::optional<std::string> t = recordText(record, "team")) team = std::move(*t);
    if (const std::optional<int64_t> id = recordId(record, "id")) playerID = *id;
    if (x) x2 = serverX = *x;
    if (y) y2 = serverY = *y;
    if (const std::optional<int> s = recordInt(record, "sk")) sk = *s;
    applyBars(record);
    if (const std::optional<std::string> w = recordText(record, "w")) setWeaponIntoPlayer(*w, true);
    applyLastWay(record);
    setAnimation(_way, _lastWay);
    setAnimationNew("idle");
}

void Player_control3::updateData(const Json& record, game::TestSocketIO* controller) {
    adoptController(controller);
    const game::TestSocketIO* sock = _sock.get();
    const Vec2 previousServer{serverX, serverY};
    if (readPosition(record) && sock)
        SetDest({x2, y2, game::avatarDepth(y2)}, moveTimeFromTick(sock->serverTickrate));

    GameObject* root = container();
    if (root && isClient && !isMenuPreview) {
        // The own avatar moves by itself; only a server jump far beyond the last one puts it.
        const Vec2 p = root->worldPosition().xy();
        const Vec2 server{serverX, serverY};
        const float jump = distance2d(server, p);
        if (jump - distance2d(previousServer, p) > 5 && jump > 1)
            root->setWorldPosition({serverX, serverY, game::avatarDepth(serverY)});
    }
    if (root && !isClient && !isMenuPreview) {
        const std::optional<float> snap = recordNumber(record, "isS");
        if (snap && *snap != 0) {
            const Vec3 at{x2, y2, root->worldPosition().z};
            motion.startPosition = at;
            root->setWorldPosition(at);
        }
    }

    if (const std::optional<int64_t> clan = recordId(record, "clan"))
        if (clanID != *clan) clanID = *clan;
    std::optional<std::string> ct = recordText(record, "ct");
    const bool hasClanTag = ct.has_value();
    if (ct) clanName = std::move(*ct);
    if (std::optional<std::string> name = recordText(record, "name")) {
        playerName = std::move(*name);
        updateNickname();
    } else if (hasClanTag) {
        updateNickname();
    }

    if (std::optional<std::string> t = recordText(record, "team")) team = std::move(*t);
    if (const std::optional<int> s = recordInt(record, "sk")) sk = *s;
    applyBars(record);

    const std::optional<float> roll = recordNumber(record, "iR");
    if (roll && *roll == 1) isRolling = true;
    if (const std::optional<std::string> w = recordText(record, "w"))
        setWeaponIntoPlayer(*w, false);
    applyLastWay(record);

    const bool facesByRecord = !isClient || autoCamera;
    if (facesByRecord) setAnimation(_way, _lastWay);
    const std::optional<float> shot = recordNumber(record, "c");
    if (shot && *shot == 1) {
        if (facesByRecord) setAnimation(_way, _lastWay);
        startShooting();
    }
}

}  // namespace rot::world
