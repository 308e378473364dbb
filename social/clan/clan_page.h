// The clan page: "clanData" draws either the list of clans to join (a page of the tabbed panel)
// or the own clan's page (name, balance, statistics, region, access, the pending change of
// leader, the clan's tasks, the level and its sign, the description, and for the leader the
// access, region and alliance controls). Around it: the clan window with its alliance,
// statistics and balance pages, the alliance switches, the deposit, tips and the close button.
// The page keeps no clan state but canPromote (the player leads the clan), which the member
// actions read.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::clan {

// The experience a clan of `level` needs for the next one, in 32-bit floats: nearly doubling per
// level from 1000 at level 1.
float levelNeed(int level);
// A clan task's text: "kill" and "do" tasks name their target; anything else reads "".
std::string taskText(const Json& task, game::Language language);

class ClanPage final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "clan page"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void getClanData();
    void clanData(const Json* data);
    // Hides the page's menu block; only "menu" shows it again.
    void ClanMenuOpen(std::string_view page);
    // Opens the clan window on "radio", "status" or "leader"; any other page shows none.
    void clanWindowOpen(std::string_view page);
    void setAlliance();
    void saveDescription();

    // The clan button in the main menu.
    ObjectHandle clanButton, ClanText;
    // The list of clans to join.
    ObjectHandle recentClansContent, recentClansCreateClanButton;
    // The page.
    ObjectHandle ClanPanel, ClanMenu, ClanName, ClanPanelCloseButton;
    ObjectHandle newLObj, newLText, newLTime, newLCancelObj, newLCancel;
    ObjectHandle ClanMenuOpenRating, ClanMenuOpenAdvise, ClanMenuOpenAlianceObj, AllianceButton;
    ObjectHandle ClanMenuOpenRatingText, ClanMenuOpenAdviseText, ClanMenuOpenAlianceText;
    ObjectHandle clanQuestsMaxActiveObj, clanQuestsMaxActiveText, newClanRegionText;
    ObjectHandle openClanObj, openClanButton, openClanText, newClanSetRegion,
        newClanSetRegionButton;
    ObjectHandle openedClan, openedClanText, clansQuestsList;
    ObjectHandle clanGuildEmblem, clanLvlLine, clanLvlText, clanLevelText, ClanDescription;
    ObjectHandle cWStatus, cWRadioObj, cWRadio, cwLeaderObj, cwLeaderButton, cWAdvise;
    // The clan window and the alliance panel.
    ObjectHandle clanWindowPanel, clanWindowTitle, clanWindowPanelClose;
    ObjectHandle clanWindowRadio, clanWindowStatus, cwLeaderPanel;
    ObjectHandle ClanStats, cwLeaderBalance, cwLeaderAdd500Grimcoin;
    ObjectHandle AllianceObj, AllianceSave, AllianceSaveText, AllianceText1, AllianceText2;
    ObjectHandle slider1, slider2, slider3, AllianceSlider1, AllianceSlider2, AllianceSlider3;

  private:
    void drawClanList(const Json& data);
    void drawClanPage(const Json& data);
    void drawTasks(const Json& tasks);
    void drawLevel(int level, float exp);
    void bindButtons();
    // The tabbed panel and the main menu exist only once the shared dialogs are built.
    void placeViews();
    ObjectHandle listHolder_, buttonHolder_;
};

}  // namespace rot::social::clan
