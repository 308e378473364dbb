#include "world/objects/object_script.h"

#include "platform/core/game_object.h"
#include "world/pools/pooled_types.h"

namespace rot::world {

void objectScript::setVisual(GameObject& object, std::string_view madeFor) {
    visual = object.handle();
    visualPoolKey = isPooledObjectType(madeFor) ? std::string(madeFor) : std::string();
}

void objectScript::dropVisual() {
    visual.reset();
    visualPoolKey.clear();
}

}  // namespace rot::world
