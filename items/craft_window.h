// The craft panel: the recipes of one category ("main" or "build") in a grid of 40 cells, the
// chosen recipe's result, text, resources ("have / need") and optional price, and the Create and
// Take requests, one at a time or, from rank 5, up to 99 after a confirmation.
//
// The server keeps the recipes and decides every request: "getCraft" asks for "craftList",
// choosing a recipe asks for its "craftItemDetails", "craftItem" and "buyItem" spend resources or
// the price. A recipe's id is its 1-based position in the whole list, over both categories; it is
// the recipe cell's slot number and the id of every request.
//
// Who writes what: this module owns every field below. The recipe cells reach it from their
// select() (CraftItemID, getCraftItemDetails); the inventory module keeps the one selection, which
// a recipe cell joins like any other cell.
#pragma once

#include <array>
#include <span>
#include <string>

#include "game/craft_view.h"
#include "game/game_module.h"
#include "items/item_slot_widget.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

inline constexpr int kRecipeCells = 40;
inline constexpr int kResourceCells = 3;

class CraftWindow final : public game::GameModule, public game::CraftView {
  public:
    explicit CraftWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "craft"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "getCraft" {}, connected or not; the answer opens the panel.
    void openCraft();
    // "craftList": shows the panel with the recipes of CraftCat; an event without data is ignored.
    void craftList(const Json* data);
    // "craftItemDetails": replaces the details view; an event without data is ignored.
    void craftItemDetails(const Json* data);
    // "craftItemDetails" {"id": id}, only while connected: the details of a recipe cell.
    void getCraftItemDetails(int id);
    // "craftItem" / "buyItem" {"id", "a"}, connected or not; then no recipe is chosen and the panel
    // closes.
    void craftItem(int id, int amount);
    void buyItem(int id, int amount);
    void setCraftItem(int id) { CraftItemID = id; }
    // The Create (false) or Take (true) button: reads the amount field.
    void createOrTake(bool take);
    void closeCraft();

    // ---- CraftView ----
    bool craftPanelShown() const override;
    int shownRecipe() const override { return CraftItemID; }
    std::string_view craftCategory() const override { return CraftCat; }

    std::string CraftCat = "main";
    int CraftItemID = -1;
    // The amount a confirmed create or take sends: the panel sets it, an accepted request resets
    // it to 1, a cancelled one keeps it. The only copy in the scene.
    int craftOrBuyAmount = 1;

    ObjectHandle craftButton, CraftPanel, CraftList, CraftListBackground;
    ObjectHandle CraftCat1, CraftCat1Obj, CraftCat2, CraftCat2Obj;
    ObjectHandle CraftCraftRecipe, CraftCraftRecipeName, CraftCraftRecipeDescription,
        CraftCraftRecipeRecipeList;
    ObjectHandle craftAmountObj, craftAmountInputField, craftOptional1, craftOptional2;
    ObjectHandle CraftCraftRecipeBuy, CraftCraftRecipeTake, justBuyGem, justBuyGrimcoin;
    ObjectHandle CraftCreateButton, CraftTakeButton, CraftPanelCloseButton;
    std::array<Handle<ItemSlotWidget>, kRecipeCells> recipeCells;
    std::array<ObjectHandle, kRecipeCells> backgroundCells;
    Handle<ItemSlotWidget> resultCell;
    std::array<Handle<ItemSlotWidget>, kResourceCells> resourceCells;

  private:
    void bindButtons();
    // Rank above 4 shows the amount field with "1"; else it is hidden and keeps its text.
    void amountFieldByRank();
    void setTabCaptions();
    void drawPrice(const Json& d);
    std::string amountText() const;
};

}  // namespace rot::items
