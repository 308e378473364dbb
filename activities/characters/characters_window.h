// The characters window ("survivors"): the eight playable characters with their levels, and one
// character's page with its description, level bar, level rewards, current bonuses, daily task and
// the button that makes it the active character.
//
// The server owns all of it: "chars" redraws the window, as the list when it carries "l", else as
// one character's page. The window asks with the task "chars" and the id messages "openChar" and
// "selectChar" (its rows and buttons are list buttons; the controller's dispatcher sends them).
//
// Who writes what: this module owns every field below. The rows of the list are fixed, one per
// character; the bonuses and level rewards are made again from their templates at each page.
#pragma once

#include <array>
#include <span>

#include "game/characters/char_table.h"
#include "game/components/time_to_text.h"
#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

inline constexpr int kCharsListParts = 3;
// The big pictures: one per character, then the two no id selects.
inline constexpr int kBigPictures = game::kCharCount + 2;
// Experience runs up to this number within a level.
inline constexpr float kExpPerLevel = 20;

inline constexpr const char* kBonusRowTemplate = "newCharsBonusesPrefab";
inline constexpr const char* kLevelRowTemplate = "newCharsLvlPrefab";

class CharactersWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "characters"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "chars": opens the window as the list or one page; an event without data is ignored.
    void chars(const Json* data);

    ObjectHandle newCharsObj, charDescription, charDescriptionText;
    // newCharsList1..3 (list mode) and newCharsList4..6 (page mode).
    std::array<ObjectHandle, kCharsListParts> listParts, pageParts;
    // newCharsElem + key, in id order.
    std::array<ObjectHandle, game::kCharCount> rows;
    ObjectHandle newCharsCharName, newCharsLevelValue, newCharsLvlBar, newCharsLvlBarInside,
        newCharsLvlBarValue, newCharsGlowChar;
    // newCharsBig + key: the eight in id order, then Rady and Killa.
    std::array<ObjectHandle, kBigPictures> bigPictures;
    ObjectHandle newCharsBonusesTitleObj, newCharsBonusesContent, newCharsLvlsContent;
    ObjectHandle newCharsActivateButtonObj, newCharsActivateButtonWithID, newCharsActivatedObj,
        newCharsLvlZeroObj, newCharsBack;
    ObjectHandle newCharsDailyTaskObj, newCharsDailyTaskTitle, newCharsDailyTaskReward,
        newCharsDailyTaskValue, newCharsDailyTaskBar, newCharsNoDailyTaskObj,
        newCharsNoDailyTask0Lvl, newCharsDailyTaskTimerObj;
    Handle<game::timeToText> newCharsDailyTaskTimer;
    ObjectHandle openCharButton, newCharsClose, openContracts2;

  private:
    void drawList(const Json& d);
    void drawRow(const Json& entry);
    void drawPage(const Json& d);
    void drawDailyTask(const Json& task);
    void drawBonuses(const Json& d);
    void drawLevelRewards(const Json& d, int level);
    void buildList(GameObject& window);
    void buildPage(GameObject& window);
    void buildDailyTask(GameObject& column);
    // The window's handles to the panels it closes, found by name once the scene is built.
    ObjectHandle inventoryPanel_, contractPanel_, openerHolder_;
};

}  // namespace rot::activities
