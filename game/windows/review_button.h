// The review button: opens the game's store page with the platform's link opener.
#pragma once

#include <memory>

#include "game/game_module.h"
#include "platform/base/link_opener.h"
#include "platform/core/handle.h"

namespace rot::game {

class ReviewButton final : public GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "review button"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void run(Hook hook, float dt) override;

    ObjectHandle reviewButton, reviewButtonText;

  private:
    LinkOpener& links();
    std::unique_ptr<LinkOpener> ownLinks_;
};

}  // namespace rot::game
