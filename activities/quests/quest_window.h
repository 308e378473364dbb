// The quest window ("quest"): a title, a text and an optional action button, each a localized
// pair. The action button sends the task "questButton"; both buttons close the window.
//
// Who writes what: this module owns the window's objects. Main thread only.
#pragma once

#include <span>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class QuestWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "quest window"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "quest": fills and shows the window; an event without data is ignored.
    void QuestWindowStruct(const Json* data);
    // The task "questButton".
    void questButtonPressed();

    ObjectHandle questWindow, questTitleText, questContentText, questButtonObj, questButtonText,
        questCloseButton;
};

}  // namespace rot::activities
