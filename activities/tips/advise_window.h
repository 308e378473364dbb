// The tips window: one tip of the server's at a time, paged with Back and Next; a tap beside the
// window closes it.
#pragma once

#include <string>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// A tip as shown: every backslash dropped, then every "<br>" a line break.
std::string adviseText(std::string text);

class AdviseWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "tips"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "advise" {"text": tip}.
    void advise(const Json* data);
    // "get", "next" and "back" ask for a tip; any other type asks nothing.
    void getAdvise(std::string_view type);

    ObjectHandle AdviseOpen, AdvisePanel, AdvisePanelTitle, AdvisePanelText, AdvisePanelNavigate,
        AdvisePanelBack, AdvisePanelNext, AdvisePanelCloseBackground;
};

}  // namespace rot::activities
