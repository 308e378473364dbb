// The craft panel: its two category tabs, the amount of a craft or buy request and the craft and
// buy confirmations. The recipe list and its requests come with the crafting window.
#pragma once

#include <string>

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::items {

class CraftWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "craft"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The requests of the two confirmations; they come with the recipe list.
    void craftItem([[maybe_unused]] int itemId, [[maybe_unused]] int amount) {}
    void buyItem([[maybe_unused]] int itemId, [[maybe_unused]] int amount) {}
    // "craftItemDetails" {"id": id}, only while connected: the details of a recipe cell.
    void getCraftItemDetails(int id);

    std::string CraftCat;
    int CraftItemID = -1;
    // The amount of a craft or buy request: the panel sets it, an accepted request resets it.
    int craftOrBuyAmount = 1;

    ObjectHandle CraftPanel, CraftCat1Obj, CraftCat2Obj;
};

}  // namespace rot::items
