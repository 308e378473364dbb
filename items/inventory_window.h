// The inventory window and the item actions that act on its cells: one module, since the window,
// its action buttons, the split window and the drop and destroy confirmations share one selection.
//
// The server owns every item: "inventory" redraws every cell from the whole state, "closeInv"
// hides the window; a tap selects a cell, the buttons send "use", "split", "drop" and
// "slotDescription" naming slot numbers, a drag sends "stack", and nothing changes on the client
// until the next "inventory". Cells are lists of widgets made with the window and kept in order,
// so a redraw never looks them up by child index (a dragged cell's placeholder holds its index).
//
// Who writes what: this module owns every field below; the HUD reaches it through
// game::ItemServices, the cells through ItemSelection.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/game_module.h"
#include "game/item_services.h"
#include "items/growable_grid.h"
#include "items/inventory_steps.h"
#include "items/item_selection.h"
#include "items/item_slot_widget.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::ui {
class Slider;
}

namespace rot::items {

// The normal mode's backpack grid.
inline constexpr int kBackpackCells = 20;
// The worn bag's cells (slots 200..209).
inline constexpr int kBagCells = 10;

class InventoryWindow final : public game::GameModule,
                              public ItemSelection,
                              public game::ItemServices {
  public:
    explicit InventoryWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "inventory"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // ---- the window ----
    // "inventory": draws the whole state; an event without data is ignored.
    void inventory(const Json* data);
    // "closeInv": hides the window, also mid-drag; clears nothing else.
    void closeInv();
    // The task "getInventory"; the answer shows the window.
    void openInventory();
    void ShowInventory();
    // Closes the window from the client side, clearing the selection, the sell offer and the
    // pending confirmations; refused while a cell is dragged.
    void HideInventory();
    // Shows the sub-panel named: "Inventory", "ActiveTrade", "NotActiveTrade", "Storage", "Bed",
    // "Bench", "fp"; any other name shows none. The name is kept in InventoryActualPanel.
    void InventoryPanelSwitch(std::string_view type);
    bool dragInProgress() const;

    // ---- the selection and the item actions ----
    void selectThisSlot(ItemSlotWidget* slot);
    // Makes an action button interactable or not and colours its caption.
    void enableInventoryButton(const ObjectHandle& button, const ObjectHandle& text, bool state);
    // The sell offer follows the selection: hides the sell block and, while at a trader, asks
    // "gcp" {"s": slot} (also for -1).
    void getCreditPrice(int selectedSlot);
    void useSlot(int s) override;
    void dropSlot(int s);
    void SplitItem(int s);
    void DropItemSetSlot(int i) { dropItemSlotID = i; }
    void UseItemSetSlot(int i);
    void getItemDescription(int s);
    void setNearSale(bool nearSale) override { this->nearSale = nearSale; }

    // ---- ItemSelection ----
    void slotTapped(ItemSlotWidget& slot) override;
    void ItemDesc(std::string_view type) override;
    void stackSlots(int slotID, int draggedSlotID) override;

    // ---- state ----
    std::string InventoryActualPanel;
    Handle<ItemSlotWidget> selectedSlot;
    int ItemOpenOption = -1, ItemOpenOptionSplit = 0, ItemOpenOptionWearable = 0;
    int ItemToSell = -1;
    int useItemSlotID = -1, dropItemSlotID = -1, destroyItemSlotID = -1, splitItemWindow = -1;
    bool nearSale = false;

    // ---- the window's objects ----
    ObjectHandle InventoryPanel, DraggableSlot, CloseInventoryButton, OpenInventoryBagButton;
    ObjectHandle InventoryCharPanel, InventoryTradePanel, InventoryTradeActivePanel,
        InventoryTradeNotActivePanel, InventoryChestPanel, workbenchPanel, campfirePanel,
        classicBedPanel;
    ObjectHandle InventoryList, InventoryHandsList, InventoryClothesList, BackpackList,
        BackpackListBackground, InventoryNoBackpackObj, classicQuickSlots, InventoryTradeSlots,
        InventoryTradeOtherSlots;
    // The cells, in the order the event's lists fill them.
    std::vector<Handle<ItemSlotWidget>> inventoryCells;
    std::array<Handle<ItemSlotWidget>, 3> handsCells, clothesCells;
    std::array<Handle<ItemSlotWidget>, kBagCells> bagCells;
    std::array<ObjectHandle, kBagCells> bagFrames;
    std::array<Handle<ItemSlotWidget>, 4> classicQuickCells;
    std::array<Handle<ItemSlotWidget>, 5> tradeCells, otherTradeCells;
    GrowableGrid classicInventory;
    ObjectHandle classicInventoryScroll, classicInventoryGrid;
    ObjectHandle classicExtendInventory, classicExtendInventoryBuy, classicExtendInventoryPrice,
        classicExtendInventoryGrimcoin, classicExtendInventoryGems, classicExtendInventoryText;
    ObjectHandle InventoryTradeConfirmedOne, InventoryTradeConfirmedTwo,
        InventoryTradeReadyButtonObj, InventoryTradeNotReadyButtonObj,
        InventoryTradeCompleteButtonObj, InventoryTradeCompleteDisabled, InventoryTradeCancelButton,
        InventoryTradeNicknameText, tradeOtherRank, InventoryTradePanelOpenButton,
        InventoryTradePanelOpenText, InventoryCharacterPanelOpenButton,
        InventoryCharacterPanelOpenText, InventoryActiveTradePlayerTitle;
    ObjectHandle gemsInInventoryText, openBedObj, openBedButton, backToChar;
    // The HUD's gem count, when the HUD has one.
    ObjectHandle GemsAmount;

    // ---- the item actions' objects ----
    ObjectHandle InventoryUseButton, InventorySplitButton, InventoryDropButton, InventoryInfoButton,
        inventoryUseButtonText, inventorySplitButtonText, inventoryDropButtonText,
        inventoryInfoButtonText;
    ObjectHandle splitItemPanel, splitItemText, splitItemMax, splitItemSlider, splitItemAccept,
        splitItemAcceptTitle, splitItemCancel, splitItemCancelTitle;
    ObjectHandle InventoryDropConfirmWindow, InventoryDropConfirmAcceptButton,
        InventoryDropConfirmCancelButton;
    ObjectHandle destroyItemPanel, destroyItemAccept, destroyItemCancel;
    ObjectHandle sellToNpcObj;
    ObjectHandle ItemHudButtons, quickSlotButton, giftButton;
    std::array<ObjectHandle, 4> QuickSlotsButtons;

  private:
    void buildWindow(GameObject& panels);
    void buildTradePanel(GameObject& area);
    void buildSubPanels(GameObject& area);
    void buildActionBar(GameObject& window);
    void buildDialogs(GameObject& panels);
    void buildHudButtons(GameObject& panels);
    void bindButtons();
    // Shows the parts of the window, and the HUD's buttons, of the game mode.
    void showModeParts();
    ui::Slider* splitSlider() const;

    // Steps of "inventory".
    void classicOffers(const Json& d);
    void chooseSubPanel(const Json& d);
    void tradeMarks(const Json& d);
    void drawCells(const Json& d);
    void drawTradeOffers(const Json& d);
    void drawBag(const Json& d);
    // The character sheet's and the containers' steps, when their modules are in the scene.
    SheetSteps* sheet() const;
    ContainerSteps* containers() const;

    // The four action buttons off.
    void actionButtonsOff();
    // The split window's text from the slider's value.
    void redrawSplitText();
    // The pending drop or destroy, if its cell still holds what was tapped; else it is dropped
    // with a log line.
    bool pendingCellUnchanged(std::string_view action);
    void cancelPending();

    // What the last selecting tap found in the cell (the drop and destroy confirmations check it).
    std::string tappedType_;
    Handle<ItemSlotWidget> pendingCell_;
    std::string pendingType_;
};

}  // namespace rot::items
