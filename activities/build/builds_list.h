// The builds list ("buildsList"): the player's buildings, up to three rows on the tabbed panel's
// build page, each with its object, a move button and a destroy button that asks first. Both
// requests name the building's item type.
//
// Who writes what: this module owns the rows and `buildElemList`, which the last "buildsList"
// filled. Main thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// One of the player's buildings.
struct buildElem {
    std::string type;  // its item type
};

class BuildsList final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "builds list"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    static constexpr size_t kRows = 3;

    // "buildsList": opens the build page and fills a row per building; nothing without data.
    void buildsListJson(const Json* data);
    // A row's action: "move", "destroy" or "info" (which only closes the tabbed panel).
    void buildElemTask(int ind, std::string_view task);

    // Row k: child 0 its number, child 1 -> child 0 the item slot, child 2 the buttons (0 info,
    // 1 move, 2 destroy; the last two with their caption as child 1).
    std::array<ObjectHandle, kRows> buildElems;
    std::vector<buildElem> buildElemList;
    ObjectHandle buildTabMenu;

  private:
    void askDestroy(int ind);
    void fillRow(size_t k, const std::string& type);

    ObjectHandle holder_;
};

}  // namespace rot::activities
