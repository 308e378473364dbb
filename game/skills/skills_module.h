// The skills pages and the combat buttons. The list of learnt skills ("sl") and the choice of one
// of three offered skills ("so") are pages of the tabbed panel, each redrawn whole from its event;
// the fixed buttons (the skills opener and the pages' own, the spells, the bike, the reload, roll,
// teleport and the three auto-attack ticks) are bound at start-up to their requests.
//
// Server values are untrusted: numbers are read by the shared rule (a value that is no number
// leaves its text, logged); an "l" that is no list, or an entry of the wrong type, is skipped
// with a line; an offered skill lacking "name" or "desc" leaves that text, one lacking "rarity"
// takes the common colour; entries past the third are not shown. Offered skill k stays on row k,
// so a row's button always names the server's index.
//
// Writes: its own page objects; reads the HUD's, the settings window's and the scene's combat
// buttons to bind them.
#pragma once

#include <array>
#include <span>

#include "game/game_module.h"
#include "game/skills/combat_requests.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::game {

// The background of an offered skill's row by its "rarity".
Color skillRarityColor(int rarity);
// The common colour, for any other rarity or none.
Color skillRarityColor();

class SkillsModule final : public GameModule {
  public:
    explicit SkillsModule(TestSocketIO& controller)
        : GameModule(controller), requests_(controller) {}
    std::string_view name() const override { return "skills"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    void sl(const Json* data);
    void so(const Json* data);
    CombatRequests& requests() { return requests_; }

    // The skills list page.
    ObjectHandle skillsTitle, skillsList, skillsResetTitle, skillsResetPrice, skillsUpTitle;
    ObjectHandle skillsUp, skillsReset, allPossibleSkills, allPossibleSkillsTitle;
    // The choice page: the three rows under skillsListObj (child 0 the background, 1 the icon,
    // 2 the name, 3 the description) with their buttons.
    ObjectHandle skillsUpPanelTitle, skillsDiscardTitle, skillsInfo, skillsListObj;
    ObjectHandle skillsDiscard;
    std::array<ObjectHandle, 3> skup;
    // The opener in the main menu panel.
    ObjectHandle openSkills, skillsOpenButtonText;

  private:
    // Moves the pages' contents and the opener into the tabbed panel and the menu panel.
    void placeViews();
    void bindButtons();
    void showRow(int k, const Json& entry);

    ObjectHandle listHolder_, choiceHolder_, openerHolder_;

    CombatRequests requests_;
};

}  // namespace rot::game
