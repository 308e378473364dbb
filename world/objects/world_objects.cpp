/*
 * Turns object records into live scene objects. Each record is decoded and goes to apply, which
 * looks its id up in the registry: an unknown id goes to create, a changed type destroys the old
 * container and goes to create too, and other records go to updateObject. create itself ends in
 * updateObject, so the first record's remaining keys take effect at once. House tiles wait for a
 * template that a routine loads on first need. The dark tiles are a separate path, driven by
 * darkTilesStep and the flag darkTilesAround.
 */
#include "world/objects/world_objects.h"

#include <cmath>
#include <limits>

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "world/objects/object_catalogue.h"
#include "world/objects/object_depth.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_registry.h"
#include "world/objects/object_script.h"
#include "world/objects/object_templates.h"
#include "world/players/player_registry.h"
#include "world/pools/object_pools.h"

namespace rot::world {

namespace {

using K = ObjectKey;

// Stored types whose object is renamed, never rebuilt, by a record of another type.
bool keepsItsObject(std::string_view type) {
    return type == "h_g" || type == "h_gg" || type == "h_gp";
}

// This list and isBeast decide whether create looks for a zombieScript or a Wolf to show the
// record's number; a type in neither shows none there.
bool isCreature(std::string_view type) {
    for (std::string_view t : {"zombie", "Bloodsucker", "Fathammer", "spirit", "darkz"})
        if (t == type) return true;
    return false;
}
bool isBeast(std::string_view type) {
    return type == "Wolf" || type == "Bear" || type == "Ddog";
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

GameObject* childAt(GameObject* o, long long i) {
    return o ? o->child(i) : nullptr;
}

// "g2": the four area children of the second child hidden, then child "ar" - 1 shown.
void showArea(GameObject& visual, float ar) {
    GameObject* areas = visual.child(1);
    if (!areas) return;
    for (long long i = 0; i < 4; ++i)
        if (GameObject* a = areas->child(i)) a->setActive(false);
    // The number counts from 1 and its fraction is cut: 2.7 gives 2 and shows child 1. 0 leaves
    // all four hidden.
    const int n = truncToInt32(ar);
    if (n == 0) return;
    // Widened before the subtraction, since the smallest int32 minus 1 would overflow an int.
    if (GameObject* shown = areas->child(static_cast<long long>(n) - 1)) shown->setActive(true);
}

}  // namespace

WorldObjects::WorldObjects(game::TestSocketIO& controller, ObjectRegistry& registry,
                           ObjectPools& pools, PlayerRegistry& players)
    : c_(controller), registry_(registry), pools_(pools), players_(players) {}

void WorldObjects::ObjectsNearby(const Json* data) {
    if (data) ObjectsNearbyProcessor(*data);
}

void WorldObjects::ObjectsNearbyL(const Json* data) {
    if (!data) return;
    const ListDecodeResult result =
        decodeRecordList(*data, RecordKind::Object, [this](DecodedRecord&& r) { apply(r); });
    dropped_ += result.rejected;
}

// Decodes into the shared record_, which apply then reads by reference, so nothing called from
// apply may decode another single record before it returns.
void WorldObjects::ObjectsNearbyProcessor(const Json& record) {
    if (decodeRecordInto(record, RecordKind::Object, record_))
        apply(record_);
    else
        ++dropped_;
}

void WorldObjects::ObjectsNearbyProcessorText(std::string_view datagram) {
    if (decodeRecordTextInto(datagram, RecordKind::Object, record_))
        apply(record_);
    else
        ++dropped_;
}

void WorldObjects::apply(const DecodedRecord& r) {
    const int64_t id = r.id;
    // Ids are read as 64 bits but must fit 32: 2147483647 passes, 2147483648 is dropped.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
        log::warningWith([&] {
            return "[objects] object id " + std::to_string(id) + " is beyond 32 bits; dropped";
        });
        ++dropped_;
        return;
    }
    auto listed = registry_.objectsList.find(id);
    if (listed == registry_.objectsList.end()) {
        create(r, id, nullptr);
        return;
    }
    // A dead container keeps its list entry, so no new object is made under this id until the
    // entry is removed.
    GameObject* container = listed->second.get();
    objectScript* s = container ? container->get<objectScript>() : nullptr;
    // A container destroyed meanwhile: the record is ignored.
    if (!s) return;
    const std::string* type = r.text(K::type);
    // The exemption looks at the stored type alone: an "h_g" keeps its object whatever type
    // arrives, while a "Wolf" turning into "h_g" is rebuilt. A record without a type never
    // rebuilds.
    if (type && *type != s->type && !keepsItsObject(s->type)) {
        // Copied out first, as the script goes with the container. The pool gets its turn before
        // the destroy, and the entry is erased before create, which can return early; the id is
        // then unlisted and a later record starts afresh.
        const Position old{s->x2, s->y2};
        pools_.maybeAddToPool(*s);
        c_.engine().destroy(*container, 0.01f);
        registry_.objectsList.erase(listed);
        create(r, id, &old);
        return;
    }
    updateObject(r, *s, *container);
}

void WorldObjects::create(const DecodedRecord& r, int64_t id, const Position* rebuildAt) {
    const std::string* type = r.text(K::type);
    const bool hasX = r.has(K::x), hasY = r.has(K::y);
    if (!type || (!hasX && !hasY && !rebuildAt)) {
        ++dropped_;
        return;
    }
    if (*type == "hb") {
        // The flag stays set, so the load starts a single time. Until HouseBuilding is filled,
        // "hb" records are passed over without counting as dropped, and a later one makes the
        // tile.
        if (!openHouseBuildingBool) {
            openHouseBuildingBool = true;
            c_.startRoutine(openHouseBuilding());
        }
        if (HouseBuilding.empty()) return;
    }

    Engine& e = c_.engine();
    const GameObject& origin = c_.gameObject();
    GameObject* container = e.instantiate(kEmptyObjectTemplate, nullptr, origin.worldPosition(),
                                          origin.worldRotation());
    objectScript* s = container ? container->get<objectScript>() : nullptr;
    if (!s) {
        log::error("[objects] the object container template is missing");
        return;
    }
    // Listed before the visual is made, so an object whose template is missing still exists for
    // later records instead of being created again by each.
    registry_.objectsList[id] = container->handle();

    const CatalogueRow& row = catalogueRow(*type);
    const std::string_view templateName = row.setup == CreationSetup::HouseTile
                                              ? std::string_view(HouseBuilding)
                                              : templateOf(row, c_.mode.isClassic);
    if (GameObject* visual = makeVisual(row.type, templateName, row.pooled, *container)) {
        s->setVisual(*visual, row.type);
    } else {
        log::warningWith(
            [&] { return "[objects] no template \"" + std::string(templateName) + "\""; });
    }
    s->type = row.type;
    s->sock = &c_;
    s->id = id;

    // A rebuilt object without a position in its record stays where it was.
    const bool placed = (hasX && hasY) || (!hasX && !hasY);
    // With neither coordinate, the check at the top guarantees rebuildAt, so it can be read here.
    // A lone x or y places nothing: this step then leaves the container at the controller's place.
    if (placed) {
        const float x = hasX ? *r.number(K::x) : rebuildAt->x;
        const float y = hasY ? *r.number(K::y) : rebuildAt->y;
        const Vec3 at{x, y, getZbyType(*type, x, y, controllerY())};
        if (finite(at)) {
            s->x2 = x;
            s->y2 = y;
            s->SetPos(at.x, at.y, at.z);
            container->setWorldPosition(at);
        } else {
            log::warning("[objects] an object position out of range was not applied");
        }
    }

    if (auto o = r.exactId(K::o)) s->creator = *o;
    if (auto hp = r.number(K::hp)) s->hp = *hp;
    if (auto tL = r.number(K::tL)) s->tL = *tL / 1000.0f;
    GameObject* visual = s->visual.get();
    // The product can overflow although the number itself is finite: 3e38 times 1.52 exceeds the
    // float range, and the visual keeps its scale.
    if (auto rad = r.number(K::rad); rad && visual) {
        const Vec3 scale{1.52f * *rad, 1.48f * *rad, 1.0f};
        if (finite(scale))
            visual->transform().localScale = scale;
        else
            log::warning("[objects] an object size out of range was not applied");
    }
    if (auto number = r.number(K::r); number && visual) {
        if (isCreature(s->type)) {
            if (auto* z = visual->get<zombieScript>()) setNumberText(z->r.get(), *number);
        } else if (isBeast(s->type)) {
            if (auto* w = visual->get<Wolf>()) setNumberText(w->r.get(), *number);
        }
    }
    if (visual) setUp(r, *s, *visual, static_cast<int>(row.setup));
    updateObject(r, *s, *container);
}

// An empty pool falls through to a new visual. The result is null when none can be made; create
// then logs it and the object lives on without a visual.
GameObject* WorldObjects::makeVisual(std::string_view type, std::string_view templateName,
                                     bool pooled, GameObject& container) {
    GameObject* visual = nullptr;
    if (pooled && (visual = pools_.takeFromPool(type))) {
        // A pooled visual keeps the world position it had in the pool.
        visual->setParent(&container, true);
        return visual;
    }
    // Made at the controller's place, under its container from the start.
    const GameObject& origin = c_.gameObject();
    return c_.engine().instantiate(templateName, &container, origin.worldPosition(),
                                   origin.worldRotation());
}

void WorldObjects::setUp(const DecodedRecord& r, objectScript& s, GameObject& visual, int setup) {
    switch (static_cast<CreationSetup>(setup)) {
        case CreationSetup::HpBar2:
            if (GameObject* holder = childAt(visual.child(1), 0))
                s.setHpBarScript2(holder->get<hpBarScript2>());
            break;
        case CreationSetup::FloorSprite:
            if (GameObject* first = visual.child(0))
                if (auto* sprite = first->get<SpriteRenderer>(); sprite && !floors.empty())
                    sprite->sprite = floors[0];
            break;
        case CreationSetup::AreaChildren:
            if (auto ar = r.number(K::ar)) showArea(visual, *ar);
            break;
        case CreationSetup::HouseTile:
            if (const std::string* sts = r.text(K::sts)) s.activate(c_, *sts);
            break;
        case CreationSetup::Wall:
            s.isWall = true;
            break;
        case CreationSetup::ClassicWolf:
        case CreationSetup::None:
            break;
    }
}

// Resumes once the load has ended either way. After a failure HouseBuilding stays empty and create
// does not start the load again.
Routine WorldObjects::openHouseBuilding() {
    AssetLoader& assets = c_.engine().assets();
    houseBuildingHandle = assets.load(c_.buildSettings().houseBuildingAddress);
    co_await loaded(houseBuildingHandle);
    if (assets.status(houseBuildingHandle) == LoadStatus::Succeeded)
        HouseBuilding = assets.templateName(houseBuildingHandle);
    else
        log::warning("[objects] the house tile could not be loaded; house tiles stay away");
}

// Goes by the started flag, not by success, so a failed or unfinished load is released too.
void WorldObjects::releaseHouseBuilding() {
    if (openHouseBuildingBool) c_.engine().assets().release(houseBuildingHandle);
}

float WorldObjects::controllerY() const {
    return c_.gameObject().worldPosition().y;
}

GameObject* WorldObjects::listedAvatar(int64_t id) const {
    auto it = players_.playersList.find(id);
    return it == players_.playersList.end() ? nullptr : it->second.get();
}

GameObject* WorldObjects::listedObject(int64_t id) const {
    auto it = registry_.objectsList.find(id);
    return it == registry_.objectsList.end() ? nullptr : it->second.get();
}

// Hides before it shows, so selecting the highlight already shown leaves it active. Null only
// clears the selection.
void WorldObjects::selectThisObject(GameObject* highlight) {
    if (GameObject* shown = _nearestObject.get()) shown->setActive(false);
    _nearestObject = highlight ? highlight->handle() : ObjectHandle{};
    if (highlight) highlight->setActive(true);
}

void WorldObjects::setTileCoord(GameObject& tile, float i, float j) {
    tile.setWorldPosition(darkTilePosition(i, j));
}

// One call does one stage: remove the block, make it, or place it. New tiles stay at the
// controller's place until a later call, and clearing darkTilesPlaced_ makes that call place them
// whatever their cell.
void WorldObjects::darkTilesStep() {
    Engine& e = c_.engine();
    if (!darkTilesAround) {
        if (darkTilesAdded) {
            for (ObjectHandle& tile : darkTiles) {
                if (GameObject* t = tile.get()) e.destroy(*t);
                tile.reset();
            }
            darkTilesAdded = false;
        }
        return;
    }
    if (!darkTilesAdded) {
        const GameObject& origin = c_.gameObject();
        for (ObjectHandle& tile : darkTiles) {
            GameObject* t = e.instantiate(kSnowTileTemplate, nullptr, origin.worldPosition(),
                                          origin.worldRotation());
            tile = t ? t->handle() : ObjectHandle{};
        }
        darkTilesAdded = true;
        darkTilesPlaced_ = false;
        return;
    }
    const Camera* camera = c_.mainCamera();
    if (!camera) return;
    const Vec3 at = camera->gameObject().worldPosition();
    const int cx = tileCell(at.x, kTileX), cy = tileCell(at.y, kTileY);
    // Index 10 is the tile with d = 0 and k = 0, on the camera's cell. While its cell equals the
    // camera's, the whole block is in place and nothing moves; if it is gone, the others are set
    // on each call.
    GameObject* centre = darkTiles[10].get();
    if (darkTilesPlaced_ && centre) {
        const Vec3 p = centre->worldPosition();
        if (tileCell(p.x, kTileX) == cx && tileCell(p.y, kTileY) == cy) return;
    }
    // Rows of a column: the camera's, one and two below, one and two above.
    constexpr int kRows[5] = {0, -1, -2, 1, 2};
    // Five tiles per column: d = 1, k = 3 gives index 18, which goes to cell (cx + 1, cy + 1).
    for (int d = -2; d <= 2; ++d)
        for (int k = 0; k < 5; ++k)
            if (GameObject* tile = darkTiles[static_cast<std::size_t>(5 * (d + 2) + k)].get())
                setTileCoord(*tile, static_cast<float>(cx + d), static_cast<float>(cy + kRows[k]));
    darkTilesPlaced_ = true;
}

}  // namespace rot::world
