// Progression and activities: the server events of the windows that are not built yet, registered
// here and ignored until each window lands; their per-step pieces (fishing, build frames) join
// the fixed step at their places. Built now: the build destroy confirmation and the release of the
// house tile template.
#pragma once

#include "game/game_module.h"
#include "platform/core/assets.h"

namespace rot::activities {

class ActivitiesModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "activities"; }
    void bindEvents(game::EventBinder& binder) override;
    void sceneEnd() override;

    // The request of the build destroy confirmation; it comes with the builds list.
    void buildElemTask([[maybe_unused]] int element, [[maybe_unused]] std::string_view action) {}

    // The house tile template, loaded by the build mode.
    bool openHouseBuildingBool = false;
    AssetHandle opHandle2;
};

}  // namespace rot::activities
