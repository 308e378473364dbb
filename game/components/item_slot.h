// ItemSlot: the item slot widget (`item_slot`) as the game layer draws through it: the pocket, the
// classic quick slots and hands, and the notification rows. The items layer implements it and
// registers the widget's template under kItemSlotTemplate; the game layer only makes slots from
// that template and calls the operations below.
//
// Who writes it: whoever made the slot draws into it; a slot keeps only the last record. Valid
// while its object lives; keep an ObjectHandle to the slot's object across frames, not a pointer.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

class TestSocketIO;

// One item record as a slot draws it.
struct ItemRecord {
    std::string type;  // the item type ("t"); the empty types draw their hint pictures
    int tier = 0;
    int s = 0;      // the item can be split
    int a = 1;      // the amount; drawn only above 1
    int w = 0;      // the item can be used or worn
    int slot = -1;  // the slot number taps and drops name; -1 display only
    int p = 0;      // durability in percent
    int f = 0;
    int b = 0;  // above 0: untradable

    // `type` at `slot` with every other number 0.
    static ItemRecord only(std::string type, int slot) {
        ItemRecord r;
        r.type = std::move(type);
        r.a = 0;
        r.slot = slot;
        return r;
    }
};

class ItemSlot : public Component {
  public:
    // Draws a record: the picture of its type (a type without one draws none), the amount when
    // above 1, the slot number. `ups` is the record's upgrade list ("u"), or nullptr. The first
    // call keeps `sock` as the controller the slot's taps go to.
    virtual void setData(TestSocketIO& sock, const ItemRecord& record,
                         const Json* ups = nullptr) = 0;
    // Rebuilds the upgrade row from a list of [kind, rarity] entries; nullptr or a non-list
    // clears it.
    virtual void setUps(const Json* ups) = 0;
    // Marks the slot a quick slot: taps are ignored, no tier marker or durability bar is drawn.
    // Nothing clears it.
    virtual void setQuickSlot() = 0;
    // Switches the slot's drag source and drop target on or off.
    virtual void setDragAndDrop(bool enabled) = 0;

    virtual const std::string& getType() const = 0;
    virtual int getAmount() const = 0;
    virtual int getSlotID() const = 0;
    virtual bool isQuickSlot() const = 0;
    virtual bool dragAndDropEnabled() const = 0;
};

// The name the items layer registers the slot widget's template under.
inline constexpr std::string_view kItemSlotTemplate = "item_slot";

// A new slot from the template under `parent`, named and placed; nullptr (with an error line)
// when no template is registered.
ItemSlot* makeItemSlot(GameObject& parent, std::string name, const ui::Placement& placement);
// The slot on the object, or nullptr.
ItemSlot* itemSlotOf(const ObjectHandle& object);
// Draws `record` into the slot on `object` as a picture only, with drag and drop off; nothing
// when `object` is null or holds no slot.
void showItemOnly(TestSocketIO& sock, GameObject* object, const ItemRecord& record);

}  // namespace rot::game
