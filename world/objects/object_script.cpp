#include "world/objects/object_script.h"

#include "platform/core/game_object.h"
#include "world/objects/house_builder.h"
#include "world/pools/pooled_types.h"

namespace rot::world {

void objectScript::setVisual(GameObject& object, std::string_view madeFor) {
    visual = object.handle();
    visualPoolKey = isPooledObjectType(madeFor) ? std::string(madeFor) : std::string();
}

void objectScript::dropVisual() {
    visual.reset();
    visualPoolKey.clear();
    houseBuilder_ = {};
    houseBuilderFound_ = false;
}

void objectScript::activate(game::TestSocketIO* controller, std::string_view text) {
    if (!houseBuilderFound_) {
        GameObject* v = visual.get();
        houseBuilder_ = v ? v->get<HouseBuilder>() : nullptr;
        houseBuilderFound_ = true;
    }
    if (HouseBuilder* builder = houseBuilder_.get()) builder->activate(controller, text);
}

}  // namespace rot::world
