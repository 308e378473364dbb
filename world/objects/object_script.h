// objectScript: the component of one world object container. The container is made from the
// template "emptyObject", listed in the object registry under its id, and holds as its child the
// visual of its type. Only what the removals need is here; the object registry gives it the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "world/objects/house_builder.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

class objectScript : public Component {
  public:
    // The object's id and its type as the records last gave it.
    int64_t id = 0;
    std::string type;
    // The visual of the type, a child of the container; empty once it was pooled or destroyed.
    ObjectHandle visual;
    // The pooled type the visual was made for ("" when it is not pooled): a visual always goes
    // back to the pool of its own kind, whatever the type became since.
    std::string visualPoolKey;

    // Makes `object` the container's visual, made for the type `madeFor`.
    void setVisual(GameObject& object, std::string_view madeFor);
    // The visual was pooled or destroyed: the container no longer holds it.
    void dropVisual();
    // Hands a house tile's state text to the HouseBuilder of the visual (looked up once).
    void activate(game::TestSocketIO* controller, std::string_view text);

  private:
    Handle<HouseBuilder> houseBuilder_;
    bool houseBuilderFound_ = false;
};

}  // namespace rot::world
