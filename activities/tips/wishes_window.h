// The wishes window: a character of the world wishes for two items; it shows them with the time
// until a new wish, and its button fulfils the wish. The window's two buttons are bound with the
// first "wish" of the scene.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class WishesWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "wishes"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "wish" {"i1": {"t", "a"}, "i2": {"t", "a"}, "t": seconds, "c": 1 when not fulfillable}.
    void wishJson(const Json* data);

    bool wishesFulfillButtonInit = false;
    ObjectHandle wishesOpen, wishesPanel, wishesTitle, wishesTime, wishesSlot1, wishesSlot2,
        wishesDescription, wishesFulfill, wishesFulfillText, wishesCloseButton;
};

}  // namespace rot::activities
