// Applying player state records: the first one (justCreated) and every later one (updateData),
// each in its fixed order of keys.
#include <cmath>

#include "game/avatar_scene.h"
#include "game/motion/movement_math.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "world/avatar/player_control3.h"
#include "world/avatar/record_values.h"

namespace rot::world {
namespace {

using K = PlayerKey;

float distance2d(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// A number key that is exactly 1 (the auras, the roll and shot markers).
bool isOne(const DecodedRecord& record, PlayerKey key) {
    const std::optional<float> v = recordNumber(record, key);
    return v && *v == 1;
}

}  // namespace

// The first scene stays: while one is held, another passed in later is ignored.
void Player_control3::adoptScene(game::AvatarScene* scene) {
    if (!_sock && scene) _sock = scene;
}

// Each coordinate stands alone, so a record with just x moves x and keeps the last y. serverX and
// serverY hold what was last reported, x2 and y2 the point to move to. Returns true if at least
// one was read.
bool Player_control3::readPosition(const DecodedRecord& record) {
    const std::optional<float> x = recordCoordinate(record, K::x);
    const std::optional<float> y = recordCoordinate(record, K::y);
    if (x) x2 = serverX = *x;
    if (y) y2 = serverY = *y;
    return x || y;
}

void Player_control3::applyBars(const DecodedRecord& record) {
    // Three cases: a number sets the time, a key without a readable number leaves it running, and
    // a missing key ends it.
    if (record.has(K::st)) {
        if (const std::optional<float> st = recordNumber(record, K::st)) {
            statusBarTimeLeft = *st;
            // The length grows but does not shrink while a countdown runs. A first time of 5 sets
            // the length to 5; 4 in the next record keeps it, so the bar shows 0.8; 8 would raise
            // it. stepStatusBar clears it at the end.
            if (statusBarTimeMax <= 0.0001f || statusBarTimeMax < *st) statusBarTimeMax = *st;
        }
    } else {
        statusBarTimeLeft = 0;
    }
    if (const std::optional<int> h = recordInt(record, K::h)) applyHitPoints(*h);
    if (const std::optional<float> hp = recordNumber(record, K::hp)) applyHpFraction(*hp);
    applyArmour(record);
}

void Player_control3::applyShadow(const DecodedRecord& record) {
    const std::optional<float> aa = recordNumber(record, K::aa);
    // No key means no change, so the shadow stays as the last record set it.
    if (!aa) return;
    if (*aa != 0) {
        pvpShadow();
    } else {
        pveShadow();
    }
}

void Player_control3::applyAuras(const DecodedRecord& record) {
    struct Aura {
        PlayerKey key;
        std::string_view type;
    };
    static constexpr Aura kOrder[] = {
        {K::a1, "ice"}, {K::a2, "fire"}, {K::a3, "toxic"}, {K::sm, "smoke"}};
    for (const Aura& a : kOrder) {
        // A missing key keeps the aura as it is. A key that is present but not exactly 1, or not a
        // number, switches it off.
        if (!record.has(a.key)) continue;
        if (isOne(record, a.key)) {
            enableAura(a.type);
        } else {
            disableAura(a.type);
        }
    }
}

// Stores the wanted ids and nothing more. The parts themselves change when addCustomHead and its
// siblings are called, so applying a record takes nothing from the pools here.
void Player_control3::applyCustomParts(const DecodedRecord& record) {
    if (const std::optional<int> s1 = recordInt(record, K::s1)) customHead = *s1;
    if (const std::optional<int> s2 = recordInt(record, K::s2)) customChest = *s2;
    if (const std::optional<int> s3 = recordInt(record, K::s3)) customBoots = *s3;
}

void Player_control3::applySkin(const DecodedRecord& record) {
    if (const std::optional<int> s = recordInt(record, K::sk)) sk = *s;
}

void Player_control3::applyLastWay(const DecodedRecord& record) {
    // A way outside 0..7 is kept: facing it keeps the current facing.
    if (const std::optional<int> way = recordInt(record, K::lW)) _lastWay = *way;
}

// Applies the first record. The scene must be adopted before applyChat, which does nothing without
// one. Unlike updateData, it puts the avatar straight at its position instead of sending it there.
void Player_control3::justCreated(const DecodedRecord& record, game::AvatarScene* scene) {
    adoptScene(scene);
    GameObject* root = container();
    const std::optional<float> x = recordCoordinate(record, K::x);
    const std::optional<float> y = recordCoordinate(record, K::y);
    if (!isMenuPreview && root && (x || y)) {
        const Vec3 p = root->worldPosition();
        // A missing coordinate is filled from where the avatar stands. The depth is then worked
        // out from the final y.
        const float px = x.value_or(p.x), py = y.value_or(p.y);
        const Vec3 at{px, py, game::avatarDepth(py)};
        root->setWorldPosition(at);
        // The motion must start from the same point, or it would still begin at the place held
        // before the record.
        motion.startPosition = at;
    }
    spawnToggle();
    applyChat(record);
    applyShadow(record);

    const std::string* name = recordText(record, K::name);
    // Stored before the branches below, because updateNickname reads the name and the clan
    // together and runs at most once here.
    if (name) playerName = *name;
    if (const std::optional<int64_t> clan = recordId(record, K::clan))
        if (clanID != *clan) clanID = *clan;
    if (const std::string* ct = recordText(record, K::ct)) {
        clanName = *ct;
        updateNickname();
    } else if (isMenuPreview) {
        // A preview record without a clan text clears the clan, so the plate does not keep the one
        // shown before. Elsewhere a missing clan text keeps the old one.
        clanID = -1;
        clanName.clear();
        updateNickname();
    } else if (name) {
        updateNickname();
    }

    if (const std::string* t = recordText(record, K::team)) team = *t;
    if (const std::optional<int64_t> id = recordId(record, K::id)) playerID = *id;
    if (x) x2 = serverX = *x;
    if (y) y2 = serverY = *y;
    applySkin(record);
    applyBars(record);
    applyRank(record);
    applyAuras(record);
    applyCustomParts(record);
    applyAward(record);
    if (const std::string* w = recordText(record, K::w)) setWeaponIntoPlayer(*w, true);
    // Must come before setAnimation, which is handed _lastWay.
    applyLastWay(record);
    setAnimation(_way, _lastWay);
    setAnimationNew("idle");
}

// Applies a later record: keys that are missing mostly leave the state as it was. The position
// goes first, then plate and bars, then one-off events such as damage and emotes, and last facing
// and shot, which build on the rest.
void Player_control3::updateData(const DecodedRecord& record, game::AvatarScene* scene) {
    adoptScene(scene);
    game::AvatarScene* sock = _sock.get();
    // Taken before readPosition overwrites serverX and serverY; the jump test below needs the old
    // point.
    const Vec2 previousServer{serverX, serverY};
    // Movement needs the scene because the travel time is derived from its tick rate. Without a
    // scene the target is still stored.
    if (readPosition(record) && sock)
        SetDest({x2, y2, game::avatarDepth(y2)}, moveTimeFromTick(sock->getTickrate()));

    GameObject* root = container();
    if (root && isClient && !isMenuPreview) {
        // The own avatar moves by itself; only a server jump far beyond the last one puts it.
        const Vec2 p = root->worldPosition().xy();
        const Vec2 server{serverX, serverY};
        const float jump = distance2d(server, p);
        // Compares how far the new and the previous server points are from the avatar. Standing at
        // x 10 with the server going from 9 to 17, the distances are 7 and 1; the difference of 6
        // exceeds 5 and the avatar is placed. Going from 5 to 3 gives 7 and 5, a difference of 2,
        // so plain lag does not pull the player back.
        if (jump - distance2d(previousServer, p) > 5 && jump > 1)
            root->setWorldPosition({serverX, serverY, game::avatarDepth(serverY)});
    }
    if (root && !isClient && !isMenuPreview) {
        const std::optional<float> snap = recordNumber(record, K::isS);
        // Puts another player's avatar on its target at once. The start point moves as well, so no
        // stretch is left to slide over; the depth stays as it was.
        if (snap && *snap != 0) {
            const Vec3 at{x2, y2, root->worldPosition().z};
            motion.startPosition = at;
            root->setWorldPosition(at);
        }
    }

    if (const std::optional<int64_t> clan = recordId(record, K::clan))
        if (clanID != *clan) clanID = *clan;
    const std::string* ct = recordText(record, K::ct);
    // Stored before the name is handled, so that one call of updateNickname draws both when a
    // record brings both.
    if (ct) clanName = *ct;
    if (const std::string* name = recordText(record, K::name)) {
        playerName = *name;
        updateNickname();
    } else if (ct) {
        updateNickname();
    }

    if (const std::string* t = recordText(record, K::team)) team = *t;
    applyShadow(record);
    applyRank(record);
    applySkin(record);
    applyBars(record);
    applyChat(record);

    if (const std::string* damage = recordText(record, K::isHp); damage && !damage->empty())
        dealDamage(*damage);
    // Emote 0 counts as none. The scene is needed because it supplies the bubble's template.
    if (const std::optional<int> em = recordInt(record, K::em); em && *em != 0 && sock)
        showEmote(*em);
    // A record can start a roll but not end it: without the key isRolling is left alone.
    if (isOne(record, K::iR)) isRolling = true;

    applyAuras(record);
    if (const std::string* w = recordText(record, K::w)) setWeaponIntoPlayer(*w, false);
    applyCustomParts(record);
    applyAward(record);
    applyLastWay(record);

    // The own avatar turns by the record only while autoCamera is on; otherwise an older facing
    // from the server could override the player's own.
    const bool facesByRecord = !isClient || autoCamera;
    if (facesByRecord) setAnimation(_way, _lastWay);
    if (isOne(record, K::c)) {
        if (facesByRecord) setAnimation(_way, _lastWay);
        // The shot comes last, when the weapon and way of this record have been applied.
        startShooting();
    }
}

}  // namespace rot::world
