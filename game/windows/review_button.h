// The review button: opens the game's store page with the platform's link opener. It provides
// StorePage, so the other review buttons open the same page.
#pragma once

#include <memory>

#include "game/game_module.h"
#include "game/store_page.h"
#include "platform/base/link_opener.h"
#include "platform/core/handle.h"

namespace rot::game {

class ReviewButton final : public GameModule, public StorePage {
  public:
    explicit ReviewButton(TestSocketIO& controller);
    std::string_view name() const override { return "review button"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void run(Hook hook, float dt) override;
    void openStorePage() override;

    ObjectHandle reviewButton, reviewButtonText;

  private:
    LinkOpener& links();
    std::unique_ptr<LinkOpener> ownLinks_;
};

}  // namespace rot::game
