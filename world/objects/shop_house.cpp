#include "world/objects/shop_house.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"

namespace rot::world {

void ShopHouse::start() {
    readSetting();
}

void ShopHouse::fixedUpdate() {
    timer -= engine().deltaTime();
    if (timer >= 0) return;
    readSetting();
    timer = kPeriod;
}

void ShopHouse::readSetting() {
    const auto* settings = engine().service<SettingsStore>();
    if (settings && settings->getInt("npc") == 1)
        if (GameObject* m = mark.get()) m->setActive(false);
}

}  // namespace rot::world
