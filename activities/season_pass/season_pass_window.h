// The season pass window: the header (season, end, level and experience, the paid track's mark)
// and one of three pages, the reward track or the daily or season missions, each drawn from one
// "bp". The reward track is built once per scene load and redrawn in place by position; the
// mission rows are made again by every message. Claims and collects go through the game's row
// dispatcher; the game screen's bpOpen carries the badge the "HUD" snapshot switches.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// 0 free column (0 > 0 slot, 1 claim button with its label), 1 the middle (0..3 the connector
// pieces, 0 > 0 and 1 > 0 the ends towards the previous tier; 4 > 0 the badge, 4 > 0 > 0 its
// number), 2 the paid column as the free one.
inline constexpr std::string_view kTierRowTemplate = "bpRewardsPrefab";
// 0 > 0 the coloured picture the model stands on, 0 > 2 the amount.
inline constexpr std::string_view kCharCardTemplate = "charCardPrefab";

inline constexpr float kLevelBarWidth = 164;
inline constexpr float kLevelBarHeight = 36;

class SeasonPassWindow final : public game::GameModule {
  public:
    explicit SeasonPassWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "season pass"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The handler of "bp".
    void bpJson(const Json* data);

    ObjectHandle bpPanel, bpPanelClose, bpText, bpFreeText, bpPaidText, bpEndTime, bpEndTimer,
        bpBoughtObj, bpBoughtText;
    ObjectHandle bpLevelText, bpExpText, bpLevelExpLine;
    ObjectHandle bpOpenRewards, bpOpenDaily, bpOpenSeasonal, bpOpenRewardsTitle, bpOpenDailyTitle,
        bpOpenSeasonalTitle;
    ObjectHandle bpRewardsRed, bpDailyRed, bpSeasonalRed, bpRewardsRedText, bpDailyRedText,
        bpSeasonalRedText;
    ObjectHandle bpRewardsListPanel, bpRewardsList, bpTasksListPanel, bpTasksList;
    ObjectHandle bpOpen, bpRedAlert;
    bool bpJsonRewards = false;  // the reward track has been built

  private:
    void drawHeader(const Json& d);
    void drawRewards(const Json& d, const Json* tiers);
    void drawTier(GameObject& row, const Json& tier, int i, int level, bool made);
    void drawMissions(const Json* missions, const ObjectHandle& tab, std::string_view task);
};

}  // namespace rot::activities
