// The arrows that guide the player's first crafting. The "HUD" snapshot's "d2" names the recipe to
// make; while it does, every task tick points at the craft button, then at the recipe, then at
// the Create button, as the craft panel shows them.
//
// Each arrow is switched only when its bool changes. Who writes what: this module owns the
// fields below; the craft panel's state comes through CraftView. Main thread only.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class CraftArrows final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "craft arrows"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The "HUD" row "d2".
    void readSnapshot(const Json& snapshot);
    // The task tick's piece.
    void step();

    bool tutorBagCraft = false;
    int tutorBagCraftID = -1;
    ObjectHandle tutorialArrowCraft, tutorialArrowCraft2, tutorialArrowCraft3, tutorialArrowCraft4;
    bool tutorialArrowCraftBool = false, tutorialArrowCraft2Bool = false,
         tutorialArrowCraft3Bool = false, tutorialArrowCraft4Bool = false;
};

}  // namespace rot::activities
