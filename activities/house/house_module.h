// The house tiles' share of the game scene: the "HUD" snapshot's "house" (the local player is
// inside a house) and the house tile template, which the object registry loads by its address on
// the first house record.
#pragma once

#include "game/game_module.h"
#include "game/house_tile.h"

namespace rot::activities {

class HouseModule final : public game::GameModule, public game::InHouse {
  public:
    explicit HouseModule(game::TestSocketIO& controller);
    std::string_view name() const override { return "house tiles"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;

    bool getInHouse() const override { return isInHouse; }

    bool isInHouse = false;
};

// Registers the house tile template (its HouseBuilder and seventeen parts) under its name.
void registerHouseTileTemplate(Engine& engine);

}  // namespace rot::activities
