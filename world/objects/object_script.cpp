#include "world/objects/object_script.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "world/objects/object_parts.h"
#include "world/pools/pooled_types.h"

namespace rot::world {

void objectScript::setVisual(GameObject& object, std::string_view madeFor) {
    visual = object.handle();
    visualPoolKey = isPooledObjectType(madeFor) ? std::string(madeFor) : std::string();
    placed_ = false;
    builderLooked_ = false;
    builder_ = {};
}

void objectScript::dropVisual() {
    visual.reset();
    visualPoolKey.clear();
}

void objectScript::SetPos(float x, float y, float z) {
    startPos = destPos = Vec3{x, y, z};
    moveSeconds = 0;
}

void objectScript::SetDest(Vec3 target, float seconds) {
    startPos = gameObject().worldPosition();
    destPos = target;
    moveSeconds = seconds;
}

void objectScript::setHpBarScript2(hpBarScript2* bar) {
    if (!hpBar2.get() && bar) hpBar2 = Handle<hpBarScript2>(bar);
}

void objectScript::activate(game::AvatarScene&, std::string_view housePartList) {
    if (!builderLooked_) {
        builderLooked_ = true;
        if (GameObject* v = visual.get())
            if (HouseBuilder* b = v->get<HouseBuilder>()) builder_ = Handle<HouseBuilder>(b);
    }
    if (HouseBuilder* b = builder_.get()) b->activate(housePartList);
}

void objectScript::fixedUpdate() {
    if (placed_) return;
    if (GameObject* v = visual.get()) {
        v->setLocalPosition({});
        placed_ = true;
    }
}

void HouseBuilder::activate(std::string_view parts) {
    if (parts == housePartList && draws > 0) return;
    housePartList = parts;
    ++draws;
}

void setNumberText(TextMesh* text, float number) {
    if (!text) return;
    // Records admit only finite numbers within the float range; clamp before the cast anyway.
    const double n = std::clamp(static_cast<double>(number), -9.2e18, 9.2e18);
    text->text = std::to_string(static_cast<long long>(n));
}

}  // namespace rot::world
