// The group's preview on the HUD: the "HUD" snapshot's "p" lists one portrait number per member
// and "pR" one badge number per portrait, in the same order. The strip is rebuilt only when "p"
// changes and its badges rewritten when "pR" changes (or the strip was rebuilt); a snapshot
// without "p" empties the stored text and hides the strip.
#pragma once

#include <string>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::group {

inline constexpr std::string_view kPreviewTemplate = "partySystemPreviewPref";

class GroupPreview final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "group preview"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;

    // The snapshot's "p" and "pR".
    void hudSnapshot(const Json& snapshot);

    ObjectHandle partySystemPreviewPanel;
    std::string partyStructureString, partyStructureString2;

  private:
    void buildPortraits();
    void applyBadges();
};

}  // namespace rot::social::group
