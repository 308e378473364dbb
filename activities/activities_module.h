// Progression and activities: what no window of its own holds, the release of the house tile
// template at scene end.
#pragma once

#include "game/game_module.h"
#include "platform/core/assets.h"

namespace rot::activities {

class ActivitiesModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "activities"; }
    void sceneEnd() override;

    // The house tile template, loaded by the build mode.
    bool openHouseBuildingBool = false;
    AssetHandle opHandle2;
};

}  // namespace rot::activities
