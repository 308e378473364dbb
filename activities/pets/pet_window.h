// The pet window ("pet"): whether the player has a pet, its kind and look, health, damage and
// regeneration, the three upgrades with their levels and prices, and the looks to choose from.
// The server owns the pet: every button sends a task message, a look row sends "sPet".
//
// Who writes what: this module owns the window's objects. Main thread only.
#pragma once

#include <span>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The look row template: a buttonWithID, child 0 its text.
inline constexpr std::string_view kPetLookRowTemplate = "listOfPetsPrefab";

class PetWindow final : public game::GameModule {
  public:
    explicit PetWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "pets"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "pet": closes the main menu, then (with data) redraws the window.
    void pet(const Json* data);
    // The task messages of the buttons.
    void openPet();
    void buyPet();
    void callPet();
    void updatePet1();
    void updatePet2();
    void updatePet3();

    ObjectHandle PetPanel, petsNoPet, petsYesPet, dogview1, dogview2, dogview3, petStatsTitleText,
        petStatsText, listOfPetsText, listOfPetsContent, petUpgrade1CurrentLvlText,
        petUpgrade2CurrentLvlText, petUpgrade3CurrentLvlText, petsUpgradeHP, petsUpgradeDMG,
        petsUpgradeREGEN;
    ObjectHandle PetButton, PetBuyButton, PetCloseButton, PetCallButton, callPetQuick,
        PetUpgradeHPTake, PetUpgradeDMGTake, PetUpgradeREGENTake;

  private:
    void drawLooks(const Json& data);
    void drawPet(const Json& data);
    void buildUpgrade(GameObject& parent, int k, float y, ObjectHandle& level, ObjectHandle& price,
                      ObjectHandle& take);
};

}  // namespace rot::activities
