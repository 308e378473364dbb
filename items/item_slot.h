// item_slot: the item slot widget, in its first form: the picture of the item type, the amount
// above 1, the slot number, the upgrade row, the quick-slot mark and the drag and drop switch.
// Its template (kItemSlotTemplate) is an image with the children "icon" (the picture),
// "amountText" and "upIcons" (the upgrade row).
#pragma once

#include <string>

#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "platform/core/handle.h"

namespace rot {
class Engine;
}

namespace rot::items {

class item_slot final : public game::ItemSlot {
  public:
    void setData(game::TestSocketIO& sock, const game::ItemRecord& record,
                 const Json* ups = nullptr) override;
    void setUps(const Json* ups) override;
    void setQuickSlot() override { isQuickSlot_ = true; }
    void setDragAndDrop(bool enabled) override { dragAndDrop_ = enabled; }

    const std::string& getType() const override { return record_.type; }
    int getAmount() const override { return record_.a; }
    int getSlotID() const override { return record_.slot; }
    bool isQuickSlot() const override { return isQuickSlot_; }
    bool dragAndDropEnabled() const override { return dragAndDrop_; }

    // The controller the slot's taps go to: the one given to the first setData.
    Handle<game::TestSocketIO> go;
    bool goFound = false;
    ObjectHandle icon, amountText, upIcons;

  private:
    game::ItemRecord record_;
    bool isQuickSlot_ = false;
    bool dragAndDrop_ = true;
};

void registerItemSlotTemplate(Engine& engine);

}  // namespace rot::items
