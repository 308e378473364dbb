// objectScript: the component of one world object container. The container is made from the
// template "emptyObject", listed in the object registry under its id, and holds as its child the
// visual of its type. The registry writes its fields at creation and through the record updates.
//
// Objects do not move after creation yet: SetDest keeps the target for the interpolation that
// comes with the object's per-step behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/avatar_scene.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "world/objects/object_parts.h"

namespace rot::world {

class objectScript : public Component {
  public:
    Handle<game::AvatarScene> sock;
    // The object's id and its type as the records last gave it.
    int64_t id = 0;
    std::string type;
    // The last position received.
    float x2 = 0, y2 = 0;
    // The id of the player who made it.
    int64_t creator = 0;
    float hp = 0;
    // Remaining time in seconds.
    float tL = 0;
    // One of the fading wall types.
    bool isWall = false;
    // The visual of the type, a child of the container; empty once it was pooled or destroyed.
    ObjectHandle visual;
    // The pooled type the visual was made for ("" when it is not pooled): a visual always goes
    // back to the pool of its own kind, whatever the type became since.
    std::string visualPoolKey;
    // The interpolation: where the object starts from and where it is going, and in how long.
    Vec3 startPos, destPos;
    float moveSeconds = 0;
    // The hp bar of the second kind, kept from its first attachment on.
    Handle<hpBarScript2> hpBar2;

    // Makes `object` the container's visual, made for the type `madeFor`.
    void setVisual(GameObject& object, std::string_view madeFor);
    // The visual was pooled or destroyed: the container no longer holds it.
    void dropVisual();

    // Start and target of the interpolation both at (x, y, z).
    void SetPos(float x, float y, float z);
    // The target of a move lasting `seconds`.
    void SetDest(Vec3 target, float seconds);
    // Attaches the second kind's hp bar; later attachments are ignored.
    void setHpBarScript2(hpBarScript2* bar);
    // Draws the house tile from a part list on the visual's HouseBuilder, looked up once.
    void activate(game::AvatarScene& controller, std::string_view housePartList);

  protected:
    // The first step puts the visual onto its container.
    void fixedUpdate() override;

  private:
    Handle<HouseBuilder> builder_;
    bool builderLooked_ = false;
    bool placed_ = false;
};

}  // namespace rot::world
