/*
 * Creates item slots and draws into them through the ItemSlot interface alone, so it needs no
 * knowledge of the class behind the template. Making or finding a slot can give nullptr, which
 * callers have to check.
 */
#include "game/components/item_slot.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot::game {

ItemSlot* makeItemSlot(GameObject& parent, std::string name, const ui::Placement& placement) {
    GameObject* o = parent.engine().instantiate(kItemSlotTemplate, &parent);
    if (!o) return nullptr;  // instantiate logged the unknown template
    o->setName(std::move(name));
    ui::place(*o, placement);
    ItemSlot* slot = o->get<ItemSlot>();
    if (!slot) log::error("[game] the item slot template has no item slot component");
    return slot;
}

ItemSlot* itemSlotOf(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o ? o->get<ItemSlot>() : nullptr;
}

void showItemOnly(TestSocketIO& sock, GameObject* object, const ItemRecord& record) {
    // Accepts a null object, so the result of a failed lookup can be passed straight in.
    ItemSlot* slot = object ? object->get<ItemSlot>() : nullptr;
    if (!slot) return;
    slot->setData(sock, record);
    // Comes after the drawing, so drag and drop ends up off whatever setData() did to it.
    slot->setDragAndDrop(false);
}

}  // namespace rot::game
