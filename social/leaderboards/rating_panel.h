// The rating panel: seven leaderboards, four of players ("top5Data") and three of clans
// ("top10Clan", the daily competition with its coin rewards and countdown). Each answer opens the
// panel and redraws its list whole, at most 11 rows in the order received, numbered from 1; the
// board is named by the answer's first row. The panel keeps nothing between answers.
#pragma once

#include <string_view>

#include "game/game_module.h"
#include "game/leaderboards.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "social/leaderboards/rating_boards.h"

namespace rot::social::leaderboards {

// The award pictures of the daily competition: the first place shows entry 2, the third entry 0.
inline constexpr std::string_view awardSprites[] = {"award1", "award2", "award3"};
inline constexpr int kMaxRows = 11;

class RatingPanel final : public game::GameModule, public game::Leaderboards {
  public:
    explicit RatingPanel(game::TestSocketIO& controller);
    std::string_view name() const override { return "rating panel"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void getTop5(std::string_view kind) override;
    void top5Data(const Json* data);
    void top10Clan(const Json* data);
    // Hides the panel and empties its list.
    void close();

    ObjectHandle newRatingPanel, ratingTitle, ratingList, newRatingClose, newRatingUpdateTime;
    ObjectHandle ratingTimerObj, ratingTimerText, ratingTimer;
    ObjectHandle clanRatingActiveOnlyObj, clanRatingActiveOnlyText;
    ObjectHandle newRatingGetPlayers, topPvP, topPvE, topMMR;
    ObjectHandle newRatingGetClansNow, newRatingGetClansOld, newRatingGetWeekly;
    // The openers: the main menu's, and the clan page's bottom row's.
    ObjectHandle openNewRating, cWRating;

  private:
    // The common start of both answers; the list to walk, or nullptr when there is none.
    const Json* open(const Json& data, std::string_view event);
    // One row; false (with a log line) when it lacks a key its board needs.
    bool drawPlayerRow(const Json& row, int index, Board board);
    bool drawClanRow(const Json& row, int index, Board board);
    using RowDrawer = bool (RatingPanel::*)(const Json&, int, Board);
    // The first kMaxRows rows in order; false when one ended the answer.
    bool drawRows(const Json& rows, Board board, RowDrawer draw);
    void setTitle(Board board);
    void bindButtons();
    ObjectHandle openerHolder_;
};

}  // namespace rot::social::leaderboards
