// objectScript: the component of one world object container. The container is made from the
// template "emptyObject", listed in the object registry under its id, and holds as its child the
// visual of its type. The registry writes its fields at creation and through the record updates.
//
// At each fixed step it moves the container towards the latest server position and runs the
// looks of certain types: walls fade near the own avatar, ground tiles flip, damage areas grow,
// creatures, pets and bats face their way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/avatar_scene.h"
#include "game/house_tile.h"
#include "game/object_identity.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/draw/sprite_renderer.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_type.h"

namespace rot::world {

class objectScript final : public Component, public game::ObjectIdentity {
  public:
    int64_t objectId() const override { return id; }
    Handle<game::AvatarScene> sock;
    // The object's id and its type as the records last gave it.
    int64_t id = -1;
    ObjectType type;
    // The last position received.
    float x2 = 0, y2 = 0;
    // The id of the player who made it.
    int64_t creator = -1;
    float hp = 1;
    // Remaining growth time of a damage area, in seconds.
    float tL = 5;
    // One of the fading wall types; `wall`: the own avatar was near at the last tint.
    bool isWall = false;
    bool wall = false;
    // `hp` truncated at the last wall tint; the growth scale of a damage area.
    int hpCache = 1;
    float hpCache2 = 1;
    // The last facing shown (0 down, 1 left, 2 right, 3 up).
    int lastAngle = 0;
    bool justMade = true;
    int ticker = 0;
    float timer1 = 0;
    bool tileSetUp = false;
    // The container's place at the start of the step.
    Vec3 _pos;
    // The visual of the type, a child of the container; empty once it was pooled or destroyed.
    ObjectHandle visual;
    // The pooled type the visual was made for ("" when it is not pooled): a visual always goes
    // back to the pool of its own kind, whatever the type became since.
    std::string visualPoolKey;
    // The interpolation: where the object starts from, where it is going and in how long;
    // `oldRunMode`: a near target is followed smoothly instead.
    float t = 0;
    Vec3 startPosition, target;
    float timeToReachTarget = 1;
    bool oldRunMode = false;
    // The visual's first sprite renderer, cached at the first step.
    Handle<SpriteRenderer> sprite;
    // The hp bars of both kinds, each kept from its first attachment on.
    Handle<hpBarScript> hpBar;
    Handle<hpBarScript2> hpBar2;

    // Makes `object` the container's visual, made for the type `madeFor`.
    void setVisual(GameObject& object, std::string_view madeFor);
    // The visual was pooled or destroyed: the container no longer holds it.
    void dropVisual();

    // Start and target of the interpolation both at (x, y, z).
    void SetPos(float x, float y, float z);
    // A new server position: beyond 10 it snaps, under 3 it is followed smoothly, else reached
    // linearly in `seconds`. A time that is not a positive finite number snaps too.
    void SetDest(Vec3 destination, float seconds);
    // Attach an hp bar of either kind; later attachments are ignored.
    void setHpBarScript(hpBarScript* bar);
    void setHpBarScript2(hpBarScript2* bar);
    // Pass a fraction / a whole number to each attached bar.
    void setHP(float fraction);
    void setHPText(int value);
    // Reach the visual's Turret, Dog or Dog2; nothing when the visual lacks it.
    void setDirectionTurret(int way);
    void setAttackTurret(bool attack);
    void setNameDog(std::string_view name);
    void setNameDog2(std::string_view name);
    // Draws the house tile from a part list on the visual's HouseTile, looked up once.
    void activate(game::TestSocketIO& controller, std::string_view housePartList);

  protected:
    void fixedUpdate() override;

  private:
    template <class T>
    T* visualPart() const;
    void wallStep(GameObject& visual, float dt);
    void tint(GameObject& visual, int alpha);
    void tileFlip();
    void damageAreaStep(GameObject& visual, float dt);
    // Steps 7 to 9; false when the standing object's step ends.
    bool facingStep(GameObject& visual);
    void interpolate(float dt);
    void snap(Vec3 at);

    Handle<game::HouseTile> builder_;
    bool builderLooked_ = false;
    // The facings last drawn on the visual (kind and index), -1 for none since it came.
    int shownLook_ = -1;
};

// The direction angle in degrees (0 to 360, counter-clockwise from +x) from `from` to `to`.
float directionAngle(Vec3 from, float toX, float toY);
// The facing (0 down, 1 left, 2 right, 3 up) of angle `d`; `wideDown`: the chick's and the
// doors' borders.
int mobFacing(float d, bool wideDown);
// The bat's quadrant: 0 down-left, 1 down-right, 2 up-right, 3 up-left.
int batQuadrant(float d);

}  // namespace rot::world
