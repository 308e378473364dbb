/*
 * Writes the shop's two captions at start and hides its mark once the "npc" setting is 1, checking
 * at start and again whenever the countdown runs below zero.
 */
#include "world/objects/shop_house.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"
#include "world/objects/npc_captions.h"

namespace rot::world {

void ShopHouse::start() {
    writeNpcCaptions(*this,
                     {{shopText, "Shop", "Магазин"}, {shopkeeperText, "Shopkeeper", "Торговец"}});
    readSetting();
}

void ShopHouse::fixedUpdate() {
    timer -= engine().deltaTime();
    if (timer >= 0) return;
    timer = kPeriod;
    readSetting();
}

// Only ever hides: a later change of the setting doesn't bring the mark back.
void ShopHouse::readSetting() {
    const auto* settings = engine().service<SettingsStore>();
    if (settings && settings->getInt("npc") == 1)
        if (GameObject* m = mark.get()) m->setActive(false);
}

}  // namespace rot::world
