/*
 * Keeps one avatar per player id and feeds it the records that arrive. The entry points decode and
 * hand over to apply, which updates a listed avatar or takes one from the pool or the template.
 * The own avatar goes through handOff, and its later records through setPersonalDetails, which
 * fills own_ for the rest of the scene. When records come before the own id is known, ownIdKnown
 * does the hand-off afterwards. In classic mode no avatar can be instantiated until
 * openClasicPlayer has set the template name.
 */
#include "world/players/player_registry.h"

#include <string>

#include "game/motion/movement_math.h"
#include "game/test_socket_io.h"
#include "game/udp_link.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/camera.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"
#include "world/avatar/record_values.h"

namespace rot::world {

namespace {

using K = PlayerKey;

Player_control3* controlOf(GameObject& avatar) {
    return avatar.getInChildren<Player_control3>(true);
}

// A name that counts as entered: neither empty nor a single blank.
bool isRealName(const DecodedRecord& record) {
    const std::string* name = recordText(record, K::name);
    return name && !name->empty() && *name != " ";
}

void moveKeepingZ(GameObject& object, float x, float y) {
    const Vec3 p = object.worldPosition();
    object.setWorldPosition({x, y, p.z});
}

}  // namespace

void PlayerRegistry::PlayersNearby(const Json* data) {
    if (data) PlayersNearbyProcessor(*data);
}

void PlayerRegistry::PlayersNearbyL(const Json* data) {
    if (!data) return;
    const ListDecodeResult result =
        decodeRecordList(*data, RecordKind::Player, [this](DecodedRecord&& r) { apply(r); });
    dropped_ += result.rejected;
}

void PlayerRegistry::PlayersNearbyProcessor(const Json& record) {
    if (decodeRecordInto(record, RecordKind::Player, record_))
        apply(record_);
    else
        ++dropped_;
}

void PlayerRegistry::PlayersNearbyProcessorText(std::string_view datagram) {
    if (decodeRecordTextInto(datagram, RecordKind::Player, record_))
        apply(record_);
    else
        ++dropped_;
}

// The kept control counts only while the same avatar is listed under the id and the component is
// alive; otherwise it is looked up again and the entry overwritten. The cast holds because nothing
// but a Player_control3 is stored here.
Player_control3* PlayerRegistry::listedControl(int64_t id, GameObject& avatar) {
    if (auto it = controls_.find(id); it != controls_.end() && it->second.avatar == avatar.handle())
        if (Component* control = it->second.control.get())
            return static_cast<Player_control3*>(control);
    Player_control3* control = controlOf(avatar);
    if (!control) return nullptr;
    // Ids that left keep their entries until the cache outgrows the list by far.
    if (controls_.size() > 4 * kMaxListedPlayers) controls_.clear();
    controls_[id] = {avatar.handle(), control};
    return control;
}

// Handles whose avatar is gone are thrown away on the way. The caller must reset a reused avatar,
// which may still carry its former player's state.
GameObject* PlayerRegistry::takeAvatar(bool& reused) {
    while (!playersPool.empty()) {
        ObjectHandle last = playersPool.back();
        playersPool.pop_back();
        if (GameObject* avatar = last.get()) {
            avatar->setActive(true);
            reused = true;
            return avatar;
        }
    }
    reused = false;
    const std::string& prefab = c_.mode.isClassic ? classicPlayer : playerPrefab;
    if (prefab.empty()) return nullptr;  // the classic template has not loaded
    const GameObject& self = c_.gameObject();
    return c_.engine().instantiate(prefab, nullptr, self.worldPosition(), self.worldRotation());
}

void PlayerRegistry::apply(const DecodedRecord& R) {
    // Told before any check, so a record that is dropped further down is reported too.
    if (watchdog) watchdog->playerRecordArrived();
    const int64_t id = R.id;
    const int64_t playerID = c_.mode.playerID;
    // -1 stands for an id not yet known, so until then no record is taken as own, not even one
    // with id -1.
    const bool own = playerID != -1 && id == playerID;
    const bool chatSeeRank = c_.display.chatSeeRank;

    if (auto listed = playersList.find(id); listed != playersList.end()) {
        GameObject* avatar = listed->second.get();
        if (!avatar) return;  // destroyed meanwhile: its records change nothing
        Player_control3* control = listedControl(id, *avatar);
        if (!control) return;
        // Listed before the own id was known: it becomes the own avatar now.
        if (own && !own_.userPlayer) handOff(*avatar, &R);
        control->chatSeeRank = chatSeeRank;
        control->updateData(R, &c_);
        if (own) setPersonalDetails(*avatar, R);
        ++applied_;
        return;
    }

    // Reached by unlisted ids only, so listed players go on being updated when the list is full.
    // At 36 entries, the own avatar's included, a new other player is dropped, while the own one
    // still gets in.
    if (playersList.size() >= kMaxListedPlayers && !own) {
        ++dropped_;
        return;
    }
    bool reused = false;
    GameObject* avatar = takeAvatar(reused);
    if (!avatar) {
        ++dropped_;
        return;
    }
    Player_control3* control = controlOf(*avatar);
    if (!control) {
        log::error("[world] the avatar template has no avatar component; the record is dropped");
        c_.engine().destroy(*avatar);
        ++dropped_;
        return;
    }
    // Listed only after both checks: a dropped id stays unlisted and its next record tries again.
    playersList[id] = avatar->handle();
    if (own && !own_.userPlayer) handOff(*avatar, &R);
    // A pooled avatar may still stand where its last player left it, so it is put on the record's
    // position before justCreated runs; a lone coordinate does not move it here.
    if (reused) {
        control->resetForPool();
        const std::optional<float> x = recordCoordinate(R, K::x), y = recordCoordinate(R, K::y);
        if (x && y) {
            control->serverX = *x;
            control->serverY = *y;
            const Vec3 at{*x, *y, game::avatarDepth(*y)};
            control->SetPos(at);
            avatar->setWorldPosition(at);
        }
    }
    control->chatSeeRank = chatSeeRank;
    control->justCreated(R, &c_);
    ++applied_;
}

// userPlayer is set first because setPersonalDetails takes the body for the physics from it.
// Without a record neither camera nor avatar moves, and an empty one is passed on, so only the
// steps that need no key take effect.
void PlayerRegistry::handOff(GameObject& avatar, const DecodedRecord* R) {
    own_.userPlayer = avatar.handle();
    c_.restartRespawnFade();
    if (R) {
        const std::optional<float> x = recordCoordinate(*R, K::x), y = recordCoordinate(*R, K::y);
        if (x && y) {
            if (Camera* camera = c_.mainCamera()) moveKeepingZ(camera->gameObject(), *x, *y);
            moveKeepingZ(avatar, *x, *y);
        }
    }
    game::show(c_.objects().SectorsPanel, false);
    // Also the clan, the coordinate texts and the name window, which the hand-off sets too.
    if (R)
        setPersonalDetails(avatar, *R);
    else
        setPersonalDetails(avatar, DecodedRecord(RecordKind::Player));
}

void PlayerRegistry::showCoordinates(float x, float y) {
    // Truncation goes towards zero: 12.9 shows as 12 and -3.7 as -3.
    const std::string text =
        "X: " + std::to_string(truncToInt32(x)) + " Y: " + std::to_string(truncToInt32(y));
    game::setText(c_.objects().coordinatesText, text);
    game::setText(c_.objects().coords2, text);
}

void PlayerRegistry::setPersonalDetails(GameObject& avatar, const DecodedRecord& R) {
    Player_control3* control = controlOf(avatar);
    if (!control) return;
    own_._thisPlayerScript = control;
    // isClient guards the physics setup, so it is done once, while the steps after this block run
    // for each own record.
    if (!control->isClient) {
        control->isClient = true;
        GameObject& body = own_.userPlayer ? *own_.userPlayer.get() : avatar;
        if (!body.get<Rigidbody2D>()) {
            auto& rigid = body.add<Rigidbody2D>();
            rigid.setBodyType(BodyType::Dynamic);
            rigid.setFreezeRotation(true);
            own_._actualRigid = &rigid;
        }
        if (auto* circle = body.get<CircleCollider2D>()) circle->setEnabled(true);
        if (auto* box = avatar.getInChildren<BoxCollider2D>(true)) box->setEnabled(false);
    }
    const std::optional<float> x = recordCoordinate(R, K::x), y = recordCoordinate(R, K::y);
    if (x && y) showCoordinates(*x, *y);
    if (GameObject* marker = c_.objects().testPlayer.get(); marker && marker->activeSelf()) {
        const Vec3 p = marker->worldPosition();
        marker->setWorldPosition({x.value_or(p.x), y.value_or(p.y), p.z});
    }
    // Without the key the last clan stays, so the tests below use the stored id and not only this
    // record's.
    if (std::optional<int64_t> clan = recordId(R, K::clan)) own_.clanID = *clan;
    const std::string& windowType = c_.panels.saveWindowType;
    if (own_.clanID == -1) {
        game::show(c_.panels.ClanPanel, false);
    } else if (windowType == "clan") {
        game::show(c_.objects().saveNicknamePanel, false);
    }
    if (isRealName(R) && windowType == "nickname")
        game::show(c_.objects().saveNicknamePanel, false);
    // A nonzero value sets the camera on the record's position at once; z is kept, and so is an
    // axis the record lacks.
    if (recordInt(R, K::isS).value_or(0) != 0) {
        c_.restartRespawnFade();
        if (Camera* camera = c_.mainCamera()) {
            GameObject& eye = camera->gameObject();
            const Vec3 p = eye.worldPosition();
            eye.setWorldPosition({x.value_or(p.x), y.value_or(p.y), p.z});
        }
    }
    if (std::optional<float> hp = recordNumber(R, K::hp)) own_.playerHP = *hp;
    if (std::optional<int> rank = recordInt(R, K::r)) own_._rank = *rank;
}

// Does nothing while the id is unknown, when an own avatar exists, or when none is listed under
// the id; in that last case apply does the hand-off with the first own record.
void PlayerRegistry::ownIdKnown() {
    const int64_t playerID = c_.mode.playerID;
    if (playerID == -1 || own_.userPlayer) return;
    auto listed = playersList.find(playerID);
    if (listed == playersList.end()) return;
    if (GameObject* avatar = listed->second.get()) handOff(*avatar, nullptr);
}

// A failed load leaves classicPlayer empty, and takeAvatar then returns null in classic mode
// unless the pool has an avatar.
Routine PlayerRegistry::openClasicPlayer() {
    AssetLoader& assets = c_.engine().assets();
    opHandle = assets.load(kClassicPlayerAddress);
    co_await loaded(opHandle);
    if (assets.status(opHandle) == LoadStatus::Succeeded) {
        classicPlayer = assets.templateName(opHandle);
    } else {
        log::warning("[world] the classic avatar could not be loaded; new players stay hidden");
    }
}

}  // namespace rot::world
