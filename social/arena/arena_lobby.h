// The arena lobby: the rooms ("polygons") the server runs, the selected room with its rules, its
// two teams and their members, the player's rating and energy and the room's awards. "arena"
// redraws it; the room places select a room, the team buttons join or leave. While a match runs
// the "HUD" snapshot's "a" row shows the score and the time left in place of the lobby and its
// button, and "sT" counts down to the start. The arena button shows once an "arena" event came,
// or anywhere once the rank reaches the level "playerAdded" named.
//
// Rooms, teams and awards are the server's: every request names only a room place, a team or a
// task. A payload value of the wrong type is logged and leaves its element as drawn; the other
// keys of the event still apply. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social {

// Room places of the lobby; rooms after the last are not drawn.
inline constexpr size_t kArenaRoomPlaces = 6;
// Award slots of the selected room.
inline constexpr size_t kArenaAwardSlots = 4;

class ArenaLobby final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "arena lobby"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "arena": redraws the lobby; nothing without data.
    void arena(const Json* data);
    // "arenaSelect" {"id": place}, whatever the connection state.
    void arenaSelect(int place);
    // "joinTeam" {"id": arenaRoomID, "t": team}, whatever the connection state; nothing while
    // no room is selected.
    void joinTeam(std::string_view team);
    // The tasks "leaveArena" and "arenaSubscribe" (only while connected).
    void leaveArena();
    void arenaSubscribe();
    // The lobby's close button: the lobby and the arena shop close, the arena button shows.
    void closeLobby();

    int64_t arenaRoomID = -1;
    bool ArenaFirstConnect = true;
    bool ArenaActive = false;
    bool ArenaLoc = false;
    bool arenaEnabled = false;

    ObjectHandle ArenaPanel, ArenaCloseButton;
    ObjectHandle ArenaPanelOpenObj, ArenaPanelOpen, ArenaPanelOpenTitle;
    std::array<ObjectHandle, kArenaRoomPlaces> roomPlaces, roomButtons;
    ObjectHandle ArenaTitleText, ArenaRulesText, ArenaNoRooms, ArenaNoRoomsTitle;
    ObjectHandle ArenaBlueTeamObj, ArenaBlueTitleText, ArenaRedTitleText, blueTeamList, redTeamList;
    ObjectHandle ArenaJoinBlueTeam, ArenaJoinRedTeam, ArenaJoinBlueTeamObj, ArenaJoinRedTeamObj,
        ArenaJoinBlueTitle, ArenaJoinRedTitle;
    ObjectHandle ArenaLeaveBlueTeam, ArenaLeaveRedTeam, ArenaLeaveBlueTeamObj, ArenaLeaveRedTeamObj,
        ArenaLeaveBlueTitle, ArenaLeaveRedTitle;
    ObjectHandle ArenaParams, ArenaAwards;
    ObjectHandle ArenaPolygonTitle, ArenaRewardTitle, ArenaDoesntBreakItemsInfo;
    ObjectHandle ArenaScorePanel, ArenaBlueScore, ArenaRedScore, ArenaTime;

  private:
    // The "HUD" snapshot's rows of the running match.
    void matchRow(const Json& snapshot);
    void startCountdown(const Json& snapshot);
    // At the task tick: the arena button unlocks once the rank reaches the level.
    void unlockStep();

    void drawRooms(const Json& rooms);
    void drawRoom(const Json& d);
    void drawCover(const Json& d, std::string_view type);
    void drawMembers(const Json& d, std::string_view key, const ObjectHandle& list);
    void drawOwnTeam(const Json& d);
    void drawParams(const Json& d);
    void drawAwards(const Json& d);
    void setOpenCaption();
};

}  // namespace rot::social
