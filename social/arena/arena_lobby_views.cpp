// The lobby window, the arena button and the score panel. The window: the room places down the
// left, the selected room's title, rules and two teams in the middle (the cover over the teams
// while its match runs), the player's values and the awards on the right.
#include <string>

#include "game/components/item_slot.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"
#include "social/arena/arena_lobby.h"

namespace rot::social {

using game::views::captioned;
using game::views::h;
using game::views::hidden;
using game::views::text;
using ui::Align;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

constexpr Color kBlock = Color::rgba8(40, 46, 54, 235);
constexpr Color kBlue = Color::rgba8(40, 80, 180);
constexpr Color kRed = Color::rgba8(180, 40, 40);
constexpr Color kCover = Color::rgba8(16, 18, 22, 235);

// Where teamBlock stores what it builds: each pointer aims at a handle field of the lobby and is
// written without a null check, so all eight must be set. The members share one type and callers
// fill them by position, so two swapped entries would still compile and wire the wrong object.
struct TeamParts {
    ObjectHandle *title, *list, *joinObj, *join, *joinTitle, *leaveObj, *leave, *leaveTitle;
};

// One team's block: its title on the team's colour, the members, and the join and leave buttons
// in their holders at the bottom, one place for both.
GameObject& teamBlock(GameObject& parent, const std::string& team, float x, Color color,
                      const TeamParts& out) {
    // Object names come from the team word: "Blue" gives "ArenaBlueTeamObj", "ArenaJoinBlueTeam"
    // and so on. The list's name is chosen apart, and any word other than "Blue" gets
    // "redTeamList".
    GameObject& block = ui::panel(parent, "Arena" + team + "TeamObj",
                                  at(Anchor::TopLeft, {x, 0}, {320, 500}), kBlock);
    GameObject& head =
        ui::panel(block, "Arena" + team + "Head", at(Anchor::Top, {0, 0}, {320, 80}), color);
    *out.title = text(head, "Arena" + team + "TitleText", "", 28, Align::Center, ui::fill());
    *out.list = text(block, team == "Blue" ? "blueTeamList" : "redTeamList", "", 24, Align::TopLeft,
                     at(Anchor::Top, {0, -90}, {290, 300}));
    // Both holders get the same rectangle, so join and leave must not show together. It reaches 92
    // up from the bottom of the 500-high block, to 408 below the top, while the member list ends
    // at 390.
    const auto holder = [&](const std::string& name) -> GameObject& {
        return ui::panel(block, name, at(Anchor::Bottom, {0, 16}, {280, 76}));
    };
    GameObject& join = holder("ArenaJoin" + team + "TeamObj");
    *out.joinObj = h(join);
    *out.join = captioned(join, "ArenaJoin" + team + "Team", "ArenaJoin" + team + "Title",
                          ui::fill(), palette::kAccept, out.joinTitle, 28);
    game::setText(*out.joinTitle, "Вступить");
    // Hidden from the start, so a block shows only Join until something switches the holders.
    GameObject& leave = hidden(holder("ArenaLeave" + team + "TeamObj"));
    *out.leaveObj = h(leave);
    *out.leave = captioned(leave, "ArenaLeave" + team + "Team", "ArenaLeave" + team + "Title",
                           ui::fill(), palette::kRefuse, out.leaveTitle, 28);
    game::setText(*out.leaveTitle, "Отмена");
    return block;
}

}  // namespace

// Fills the handle fields that the rest of the lobby draws through. The arena button, the score,
// the window, the room places, the cover and both leave holders start hidden and appear only when
// other code shows them.
void ArenaLobby::buildViews(GameObject& panels) {
    // The arena button and the score stand with the HUD's controls, which fishing hides.
    GameObject* normal = panels.findDeep("normalModeCanvas");
    // Without that canvas both are built straight on the panels, so they still exist but no longer
    // hide with it.
    GameObject& hud = normal ? *normal : panels;
    GameObject& opener =
        hidden(ui::panel(hud, "ArenaPanelOpenObj", at(Anchor::TopRight, {-260, -320}, {100, 100})));
    // The holder is what gets shown and hidden, not the button in it; the button fills the holder
    // and goes with it.
    ArenaPanelOpenObj = h(opener);
    ArenaPanelOpen = captioned(opener, "ArenaPanelOpen", "ArenaPanelOpenTitle", ui::fill(),
                               palette::kGold, &ArenaPanelOpenTitle, 24);
    game::setText(ArenaPanelOpenTitle, "Арена");

    GameObject& score =
        hidden(ui::panel(hud, "ArenaScorePanel", at(Anchor::Top, {0, -235}, {420, 80}), kBlock));
    ArenaScorePanel = h(score);
    GameObject& red = ui::panel(score, "ArenaRed", at(Anchor::Left, {10, 0}, {110, 60}), kRed);
    ArenaRedScore = text(red, "ArenaRedScore", "0", 34, Align::Center, ui::fill());
    GameObject& blue = ui::panel(score, "ArenaBlue", at(Anchor::Right, {-10, 0}, {110, 60}), kBlue);
    ArenaBlueScore = text(blue, "ArenaBlueScore", "0", 34, Align::Center, ui::fill());
    ArenaTime =
        text(score, "ArenaTime", "00:00", 34, Align::Center, at(Anchor::Center, {0, 0}, {160, 60}));

    // Built on the panels and not on the HUD canvas, so hiding that canvas leaves the window
    // alone.
    GameObject& win = hidden(ui::panel(
        panels, "ArenaPanel", at(Anchor::Center, {0, -12}, {1560, 840}), palette::kWindow));
    ArenaPanel = h(win);
    ObjectHandle closeCaption;
    ArenaCloseButton =
        captioned(win, "ArenaCloseButton", "ArenaCloseText",
                  at(Anchor::TopRight, {-20, -20}, {80, 80}), palette::kRefuse, &closeCaption, 44);
    game::setText(closeCaption, "X");

    // The room places.
    ArenaPolygonTitle = text(win, "ArenaPolygonTitle", "Полигоны", 36, Align::Center,
                             at(Anchor::TopLeft, {30, -30}, {340, 60}));
    // Each place is 100 high with a step of 120: the first starts 110 down, the sixth at 110 + 5 *
    // 120 = 710 and ends at 810, inside the 840 of the window. A seventh would not fit.
    for (size_t k = 0; k < kArenaRoomPlaces; ++k) {
        // Object names count from 1 while the arrays count from 0: "ArenaRoom1Obj" is
        // roomPlaces[0].
        const std::string n = std::to_string(k + 1);
        GameObject& place = hidden(ui::panel(
            win, "ArenaRoom" + n + "Obj",
            at(Anchor::TopLeft, {30, -110.0f - 120.0f * float(k)}, {340, 100}), palette::kGold));
        roomPlaces[k] = h(place);
        ui::label(place, "ArenaRoom" + n + "Title", "PvE", 30, Align::Center);
        // The button has no picture and a clear colour, so it only takes taps and the title under
        // it stays readable.
        roomButtons[k] =
            h(ui::imageButton(place, "ArenaRoom" + n, "", ui::fill(), palette::kClear));
    }

    // The selected room.
    GameObject& room =
        ui::panel(win, "ArenaSelectedRoom", at(Anchor::TopLeft, {400, -30}, {700, 800}));
    ArenaTitleText =
        text(room, "ArenaTitleText", "", 34, Align::Left, at(Anchor::TopLeft, {0, 0}, {600, 60}));
    ArenaRulesText = text(room, "ArenaRulesText", "", 22, Align::TopLeft,
                          at(Anchor::TopLeft, {0, -70}, {680, 220}));
    GameObject& teams = ui::panel(room, "ArenaTeams", at(Anchor::TopLeft, {0, -300}, {700, 500}));
    // The initializer follows the member order of TeamParts. The block's own handle is kept for
    // blue only; the red call drops its result. Blue covers 0 to 320 and red 360 to 680 of the
    // 700.
    ArenaBlueTeamObj = h(teamBlock(
        teams, "Blue", 0, kBlue,
        {&ArenaBlueTitleText, &blueTeamList, &ArenaJoinBlueTeamObj, &ArenaJoinBlueTeam,
         &ArenaJoinBlueTitle, &ArenaLeaveBlueTeamObj, &ArenaLeaveBlueTeam, &ArenaLeaveBlueTitle}));
    teamBlock(teams, "Red", 360, kRed,
              {&ArenaRedTitleText, &redTeamList, &ArenaJoinRedTeamObj, &ArenaJoinRedTeam,
               &ArenaJoinRedTitle, &ArenaLeaveRedTeamObj, &ArenaLeaveRedTeam, &ArenaLeaveRedTitle});
    // Over the teams, so their buttons take no taps while it shows.
    GameObject& cover = hidden(ui::panel(teams, "ArenaNoRooms", ui::fill(), kCover));
    // The cover has to be created after both team blocks, since a later sibling lies over the
    // earlier ones.
    ArenaNoRooms = h(cover);
    ArenaNoRoomsTitle = text(cover, "ArenaNoRoomsTitle", "", 30, Align::Center, ui::fill(30));

    // The player's values and the awards.
    GameObject& side = ui::panel(win, "ArenaSide", at(Anchor::TopRight, {-30, -120}, {400, 710}));
    ArenaParams =
        text(side, "ArenaParams", "", 30, Align::TopLeft, at(Anchor::Top, {0, 0}, {400, 150}));
    ArenaRewardTitle = text(side, "ArenaRewardTitle", "Награда", 32, Align::Left,
                            at(Anchor::Top, {0, -170}, {400, 50}));
    GameObject& awards = ui::panel(side, "ArenaAwards", at(Anchor::Top, {0, -230}, {400, 94}));
    ArenaAwards = h(awards);
    // Four slots of 94 with a step of 102 end at 3 * 102 + 94 = 400, exactly the row's width, so
    // more slots need a smaller step or a wider row.
    for (size_t k = 0; k < kArenaAwardSlots; ++k)
        game::makeItemSlot(awards, "ArenaAward" + std::to_string(k + 1),
                           at(Anchor::Left, {float(k) * 102, 0}, {94, 94}));
    ArenaDoesntBreakItemsInfo =
        text(side, "ArenaDoesntBreakItemsInfo",
             "На арене у вас будет случайное оружие.\nПрочность ваших предметов не будет "
             "уменьшаться во время матча.",
             22, Align::TopLeft, at(Anchor::Top, {0, -350}, {400, 200}));
}

}  // namespace rot::social
