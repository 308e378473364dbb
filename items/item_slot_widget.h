// item_slot: the widget that draws one item record in a cell (picture, amount, tier marker,
// durability bar, upgrade row) and turns a tap on it into a selection or a description request.
// Every item of the game scene is drawn by one of these; the windows make them from the template
// kItemSlotTemplate (registerItemSlotTemplates) and only ever redraw them with setData.
//
// The template's object carries, besides this component, a Draggable, a DropZone, a layout element
// and a canvas group (drag_and_drop.h). Its child 0, "OpenOptionsButton", is the cell's button and
// holds the drawing parts; the selection frame and the craft counter go under it.
//
// Who writes it: the window that made the slot, through setData and the operations below. Keep an
// ObjectHandle (or Handle<ItemSlotWidget>) across frames.
#pragma once

#include <string>
#include <string_view>

#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot {
class Engine;
}

namespace rot::items {

// Canvas units per icon unit: the icon table's sizes and offsets are drawn this much larger.
inline constexpr float kIconUnit = 4.8f;
// The side of a cell, canvas units.
inline constexpr float kCellSize = 115.2f;

// Templates of the widget's parts.
inline constexpr std::string_view kUpgradeElementTemplate = "itemUpgradeElement";
inline constexpr std::string_view kSelectionFrameTemplate = "itemSelectionFrame";
inline constexpr std::string_view kCraftCounterTemplate = "itemCraftCounter";

// The seven empty types a tap never selects ("emptyFp" and "emptyHand" are not among them).
bool isNeverSelectedEmpty(std::string_view type);

class ItemSlotWidget final : public game::ItemSlot {
  public:
    // ---- game::ItemSlot ----
    void setData(game::TestSocketIO& sock, const game::ItemRecord& record,
                 const Json* ups = nullptr) override;
    void setUps(const Json* ups) override;
    void setQuickSlot() override { isQuickSlot_ = true; }
    void setDragAndDrop(bool enabled) override;
    const std::string& getType() const override { return type; }
    int getAmount() const override { return a; }
    int getSlotID() const override { return slot; }
    bool isQuickSlot() const override { return isQuickSlot_; }
    bool dragAndDropEnabled() const override;

    // ---- the crafting window's cells ----
    void setCraftList() { isCraftList = true; }
    void unsetCraftList() { isCraftList = false; }
    // The "have / need" counter below the cell.
    void setCraftDetails(int have, int need);
    void unsetCraftDetails();

    // The selection frame; a recipe cell also asks for its recipe's details.
    void select();
    void unselect();

    bool checkSimilarData(const game::ItemRecord& record) const;
    int getBlocked() const { return b; }
    // The drag source alone (the drop target keeps its state).
    void setDraggable(bool enabled);

    // The tap on OpenOptionsButton (bound by the template; plays no sound).
    void tapped();

    // The record drawn last.
    std::string type;
    int tier = 0, s = 0, a = 1, w = 0, slot = -1, p = 0, f = 0, b = 0;
    bool selectableSlot = true;
    bool isCraftList = false;

    // The controller the first setData gave; taps go there.
    Handle<game::TestSocketIO> go;
    bool goFound = false;

    // Drawing parts (children of the template).
    ObjectHandle OpenOptionsButton, icon, amountText, tierIcon, prochnostBar, prochnostBlue,
        upIcons;
    bool upIconsEnabled = false;
    // Made at run time: the overlay picture, the selection frame, the craft counter.
    ObjectHandle blueprintItem, selectedRef, craftNeedRef;
    // The templates they are made from ("" : none is made).
    std::string upElemPrefab{kUpgradeElementTemplate};
    std::string selected{kSelectionFrameTemplate};
    std::string craftNeedPrefab{kCraftCounterTemplate};

    // The picture as drawn, in icon units: its size, turn and offset (the rect is kIconUnit
    // times larger).
    Vec2 iconSize;
    float iconRotation = 0;
    Vec2 iconOffset;

  private:
    void drawPicture();
    bool isQuickSlot_ = false;
};

// Registers the slot template (kItemSlotTemplate) and its parts' templates. The game scene does
// it before any window is built.
void registerItemSlotTemplates(Engine& engine);

// The widget on an object, or nullptr.
ItemSlotWidget* slotWidgetOf(const ObjectHandle& object);

}  // namespace rot::items
