// The events and daily-tasks window: the server sends one page of it in each "season" (the page
// menus, the chest tasks, the long tasks or a linear reward track, the renewal countdown) and the
// window is redrawn whole from it; its rows ask for other pages and collect rewards through the
// game's row dispatcher. The game screen's SeasonButton asks for the daily tasks.
//
// Every row is made again by each message; only the chest's bar, count and open control keep what
// they showed while a message carries no chest section.
#pragma once

#include <span>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class EventsWindow final : public game::GameModule {
  public:
    explicit EventsWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "events"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The handler of "season".
    void newSeasonStruct(const Json* data);
    void openSeason();
    void openChest();

    ObjectHandle newEventsPanel, newEventsClose, newEventTitle, newEventTitleList;
    ObjectHandle newEventMenuList, newEventTopMenuObj, newEventTopMenuTitle, newEventTopMenuList;
    ObjectHandle newEventShortWithChestObj, newEventShortWithChestList, newSeasonPanelInfo1,
        newSeasonChestTitle, lvlBarDailyChestProgressBar, lvlBarDailyChestProgressBarTitle,
        dailyChestOpenObj, dailyChestOpenText, newSeasonChestButton;
    ObjectHandle newEventLongObj, newEventLongList;
    ObjectHandle newEventMonstersDailyObj, newEventMonstersDailyDetails, newEventMonstersDailyList;
    ObjectHandle newEventNewTasksTimerObj, newEventNewTasksTimerTitle, newEventNewTasksTimer;
    ObjectHandle SeasonButton;

  private:
    void buildMenu(const ObjectHandle& list, const Json& d, std::string_view key);
    void drawChestSection(const Json& d, const Json* items);
    void drawChestTask(GameObject& list, const Json& entry);
    void drawLongTasks(const Json& d, const Json* items);
    void drawTrack(const Json& d, const Json* items);
    void drawRenewal(const Json& d);
};

}  // namespace rot::activities
