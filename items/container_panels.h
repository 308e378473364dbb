// The containers the player has open in the world, beside the inventory's own cells: the storage
// and the classic mode's sleeping bag (one sub-panel and one pair of grid containers for both),
// the campfire and the workbench. The server sends their content in "inventory"; the inventory
// window calls the steps (ContainerSteps) at their places.
//
// The storage and bed grids share their two containers: `gridOwner` remembers whose cells they
// hold, and a grid drawn while they hold the other's is made again (the other's list and count
// then emptied), so no list ever keeps destroyed cells.
#pragma once

#include <array>
#include <span>

#include "game/game_module.h"
#include "items/growable_grid.h"
#include "items/inventory_steps.h"
#include "items/item_slot_widget.h"
#include "platform/core/handle.h"

namespace rot::items {

class InventoryWindow;

inline constexpr int kCampfireCells = 9;
inline constexpr int kWorkbenchCells = 2;
inline constexpr int kBedFirstSlot = 801;
inline constexpr int kStorageFirstSlot = 400;

class ContainerPanels final : public game::GameModule, public ContainerSteps {
  public:
    explicit ContainerPanels(game::TestSocketIO& controller);
    std::string_view name() const override { return "containers"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void run(game::Hook hook, float dt) override;

    // ---- ContainerSteps ----
    void drawBedHeader(const Json& d) override;
    void drawSleepingBag(const Json& d) override;
    void drawStorage(const Json& d) override;
    void drawCampfire(const Json& d) override;
    void drawWorkbench(const Json& d) override;

    // The storage and the sleeping bag.
    ObjectHandle classicBedTitle, storageStorageTitleIcon, bedStorageTitleIcon, classicBedScroll,
        classicBedGrid;
    GrowableGrid bed, storage;
    const GrowableGrid* gridOwner = nullptr;  // whose cells the shared containers hold
    ObjectHandle classicExtendBed, classicExtendBedBuy, classicExtendBedPrice,
        classicExtendBedGrimcoin, classicExtendBedGems, classicExtendBedText;
    ObjectHandle publicStorageDetailsObj, storageClanSwitch, storageLockSwitch,
        InventoryChestDetailsText, InventoryChestFixText, InventoryChestClanButtonText,
        InventoryChestFixButton, InventoryChestClanButton;
    // The campfire: cells 700..703 (fire), 704..707 and the fuel, 708.
    ObjectHandle campfireAccessObj, campfirePersonalButton, campfireClanButton, campfireAllButton,
        campfireDetails, campfireHistory, campfireSlots1, campfireSlots2;
    std::array<Handle<ItemSlotWidget>, kCampfireCells> campfireCells;
    // The workbench: cells 600 and 601.
    std::array<Handle<ItemSlotWidget>, kWorkbenchCells> workbenchCells;
    ObjectHandle workbenchInterfaceTitle, workbenchInterfaceFirstItem, workbenchInterfaceSecondItem,
        workbenchInterfaceDetails, workbenchInterfaceUpgradeItem, workbenchButtonUpgrade;

  private:
    void buildStoragePanel(GameObject& panel);
    void buildCampfirePanel(GameObject& panel);
    void buildWorkbenchPanel(GameObject& panel);
    // The extension offer drawn from "extendBed" or "extendStorage".
    void drawOffer(const Json& d, std::string_view key);
    // Fits `grid` to the entries of `key` (made again when the shared containers hold the other
    // grid's cells) and fills it from slot s0.
    void drawGrid(GrowableGrid& grid, const Json& list, int s0, std::string_view what);
    void drawStorageDetails(const Json& d);

    InventoryWindow* inventory_ = nullptr;
};

}  // namespace rot::items
