// The laboratory ("Breakthrough"): a staged battle mode entered with a squad of characters. Its
// window shows the stage, the lab balance and energy, the refill countdown, the six squad slots
// with their models, the stage's enemies with their counts, a start's energy cost and the reward.
// The squad picker puts a character into a slot or empties it. When the server ends a lab battle
// ("labClose") the window goes behind a full-screen fade to black and back.
//
// The server decides everything: "lab" and "squad" redraw, the HUD snapshot's "pL" shows the entry
// button, and the window sends "openLab", "startLab", "editCharS" and "selectChar".
//
// Who writes what: this module owns every field below, and the controller's squad picker fields
// (rows.squadID, rows.squadSelectPanel) that the row dispatcher reads. The fade runs at its place
// in the controller's fixed step.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/characters/char_table.h"
#include "game/components/time_to_text.h"
#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

inline constexpr int kSquadSlots = 6;
inline constexpr const char* kEnemyRowTemplate = "underLabEnemyPrefab";

class LabWindow final : public game::GameModule {
  public:
    explicit LabWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "lab"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "lab" and "squad" ignore an event without data; "labClose" acts only on one with data.
    void lab(const Json* data);
    void squad(const Json* data);
    void labClose(const Json* data);
    // Puts the model of character `id` into squad slot 1..6; any other id leaves it empty.
    void setCharIntoSquadSlot(int64_t slot, int64_t id);

    ObjectHandle underLabPanel, underLabTitle, underLabSquadTitle, underLabGoPlay, underLabLvl,
        underLabBalance, underLabEnergy, underLabEnegryCost, underLabPumpsReward, pumpSeasonText,
        pumpShopOpenText, underLabRefillObj, underLabSquadAmount, underLabEnemyList,
        underLabStartBattle, underLabClose;
    Handle<game::timeToText> pumpSeasonTimeEnd, underLabRefillTime;
    std::array<ObjectHandle, kSquadSlots> squadChar, squadCharChange;
    ObjectHandle pumpOpenLabObj, pumpOpenLab;
    ObjectHandle squadSelectClose, sSelectNone;
    std::array<ObjectHandle, game::kCharCount> sSelect;  // sSelect + key, in id order
    ObjectHandle fadeOut;
    game::Rgba8 fadeOutColor{0, 0, 0, 0};
    std::string fadeOutWhere;
    int fadeOutTicking = 0;

  private:
    void fadeStep();
    void drawSquad(const Json& slots);
    void drawEnemies(const Json& d);
    void bindButtons();
    void buildPicker(GameObject& panels);
    void buildSquad(GameObject& window);
};

}  // namespace rot::activities
