// WorldObjects: the object records of both channels ("objectsNearby", "objectsNearbyL", UDP "o"
// and "ol") applied to the object registry: an object is found by id or made, with the visual of
// its type, rebuilt when its type changes, and updated. It also keeps the selection highlight, the
// dark-tile block that follows the camera, and the house tile template, loaded on the first "hb".
//
// Who writes what: this class owns the fields below; the registry's list is shared with the
// removal messages. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/world_view.h"
#include "platform/base/json.h"
#include "platform/core/assets.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "world/records/compact_record.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

class ObjectRegistry;
class ObjectPools;
class PlayerRegistry;
class objectScript;

class WorldObjects final : public game::WorldView {
  public:
    WorldObjects(game::TestSocketIO& controller, ObjectRegistry& registry, ObjectPools& pools,
                 PlayerRegistry& players);

    // "objectsNearby": one compact record; nothing without data.
    void ObjectsNearby(const Json* data);
    // "objectsNearbyL" and UDP "ol": the records of "l", in list order.
    void ObjectsNearbyL(const Json* data);
    // One compact object record (UDP "o" as JSON).
    void ObjectsNearbyProcessor(const Json& record);
    // UDP "o" as text, decoded without a JSON tree.
    void ObjectsNearbyProcessorText(std::string_view datagram);
    // The registry flow for one decoded record.
    void apply(const DecodedRecord& record);
    // The update step: applies a record to a listed object (its move, hp bars, damage number and
    // the parts that differ by type), each key only when present.
    void updateObject(const DecodedRecord& record, objectScript& script, GameObject& container);

    // The dark-tile step, once per fixed step.
    void darkTilesStep();
    // Puts one dark tile on cell (i, j).
    static void setTileCoord(GameObject& tile, float i, float j);

    // The house tile template's load was started / its template, "" until it has loaded.
    bool openHouseBuildingBool = false;
    std::string HouseBuilding;
    AssetHandle houseBuildingHandle;
    // Releases the house tile template when its load was started (scene end).
    void releaseHouseBuilding();

    // ---- WorldView ----
    GameObject* listedAvatar(int64_t id) const override;
    GameObject* listedObject(int64_t id) const override;
    void selectThisObject(GameObject* highlight) override;
    void setDarkTilesAround(bool around) override { darkTilesAround = around; }

    ObjectHandle _nearestObject;
    std::array<ObjectHandle, 25> darkTiles;
    bool darkTilesAround = false;
    bool darkTilesAdded = false;
    // The sprites the first child of a "floor1" takes.
    std::vector<std::string> floors = {"floor0", "floor1", "floor2"};
    // The sprites of the house ground object's first child, by ground state.
    std::vector<std::string> h_g_states = {"h_g0", "h_g1", "h_g2", "h_g3"};

    // Records dropped: undecodable, ids beyond 32 bits, creations without "type" or a position.
    std::size_t dropped() const { return dropped_; }

  private:
    struct Position {
        float x = 0, y = 0;
    };
    // Steps 3 to 11 of the flow: makes and lists the container. `rebuildAt`: the old position of
    // an object whose type changed, for a record that carries neither "x" nor "y".
    void create(const DecodedRecord& record, int64_t id, const Position* rebuildAt);
    // The visual of a new object, a child of `container`: from the type's pool, else new.
    GameObject* makeVisual(std::string_view type, std::string_view templateName, bool pooled,
                           GameObject& container);
    void setUp(const DecodedRecord& record, objectScript& script, GameObject& visual, int setup);
    // Steps 6 to 8 of the update step.
    void damageNumber(std::string_view text, GameObject& container);
    void typeParts(const DecodedRecord& record, objectScript& script, GameObject& visual);
    void houseGround(const DecodedRecord& record, std::string_view type, GameObject& visual);
    Routine openHouseBuilding();
    float controllerY() const;

    game::TestSocketIO& c_;
    ObjectRegistry& registry_;
    ObjectPools& pools_;
    PlayerRegistry& players_;
    DecodedRecord record_{RecordKind::Object};
    bool darkTilesPlaced_ = false;
    std::size_t dropped_ = 0;
    // A pet's shown name, written afresh from each of its records.
    std::string petLabel_;
};

}  // namespace rot::world
