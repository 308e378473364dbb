#include "items/items_module.h"

#include "game/test_socket_io.h"
#include "items/item_slot.h"

namespace rot::items {

using game::ConfirmAction;

ItemsModule::ItemsModule(game::TestSocketIO& controller) : GameModule(controller) {
    registerItemSlotTemplate(controller.engine());
}

void ItemsModule::bindEvents(game::EventBinder& b) {
    for (const char* event :
         {"closeInv", "mileage", "pES", "arenaShop", "pumpShop", "znConv", "shop", "craftList",
          "craftItemDetails", "inventory", "tradeInvitation", "ItemDescription", "ItemDescription2",
          "gcp", "offerV"})
        b.ignore(event);
    for (const char* type : {"resetNicknameZ", "resetNicknameG"})
        b.confirm(type, [this, type](const ConfirmAction&) { controller().callTask(type); });
}

}  // namespace rot::items
