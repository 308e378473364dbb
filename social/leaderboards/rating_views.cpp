// The rating panel's look: the panel with its board buttons down the left, the list, the notes
// along the bottom, and the two row templates.
#include <string>

#include "game/characters/char_table.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/menu_rows.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "social/clan/clan_layout.h"
#include "social/leaderboards/rating_panel.h"

namespace rot::social::leaderboards {

using clan::captionButton;
using clan::text;
using game::views::h;
using game::views::hidden;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

constexpr Color kRow = Color::rgba8(40, 46, 54, 235);
constexpr Color kBadge = Color::rgba8(90, 70, 30);
constexpr Color kBox = Color::rgba8(20, 24, 30);
constexpr Color kNotice = Color::rgba8(70, 52, 20, 235);
// The clan page's size and place, clear of the container icon in the corner below.
constexpr Vec2 kPanelSize = clan::kPageSize;
// The parts of a row are placed by hand within this width: the player text ends at 1160 (330 +
// 830) and the clan note at 1170 (840 + 330). Widening a part means moving its neighbours or
// raising this.
constexpr float kRowWidth = 1180;
// Eleven rows, the most drawRows lays out, take 1144 units before any spacing, more than the
// list's 560, hence the scroll list.
constexpr float kRowHeight = 104;

// The first string of each entry is the name given to a label in buildViews. The title, the clan
// notice and the countdown's heading are not here because the answers set them, in the language
// current at that moment.
constexpr game::Caption kCaptions[] = {
    {"openNewRatingText", "Rating", "Рейтинг"},
    {"topExpText", "Best EXP", "По опыту"},
    {"topPvPText", "Best PvP", "По PvP"},
    {"topPvEText", "Best PvE", "По PvE"},
    {"topMMRText", "Arena", "Арена"},
    {"newRatingUpdateTime", "The data is updated every 15 minutes.",
     "Данные обновляются каждые 15 минут."},
    {"newRatingGetClansNowText", "Clans by rank", "Кланы по рангу"},
    {"newRatingGetClansOldText", "Previous rank", "Прошлый ранг"},
    {"newRatingGetWeeklyText", "Daily contest", "Состязание"},
    {"cWRatingText", "Rating", "Рейтинг"},
};

// The common base of both templates. The height is given twice: to the rect, and to the
// LayoutElement for the layout that stacks the rows.
GameObject& row(Engine& e, std::string name) {
    GameObject& r = e.create(std::move(name));
    r.rect().sizeDelta = {kRowWidth, kRowHeight};
    r.add<ui::LayoutElement>().preferredHeight = kRowHeight;
    r.add<ui::Image>().color = kRow;
    return r;
}

// 0 the block of badge (its text inside), portrait and place box (its text inside); 1 the main
// text.
GameObject& buildPlayerRow(Engine& e) {
    // drawPlayerRow finds the parts by child index, so the order of these calls matters: the block
    // before the text, and inside the block badge, portrait, place. The names play no part in that
    // lookup.
    GameObject& r = row(e, "ratingElemPlayerPrefab");
    // Three squares of 90 with gaps of 10 end at 290 in a block 300 wide; the block itself ends at
    // 310, 20 short of the text.
    GameObject& block = ui::panel(r, "block", at(Anchor::Left, {10, 0}, {300, 90}));
    GameObject& badge = ui::panel(block, "badge", at(Anchor::Left, {0, 0}, {90, 90}), kBadge);
    text(badge, "badgeText", 32, ui::Align::Center, ui::fill());
    ui::image(block, "portrait", std::string(game::characterPartraits[0]),
              at(Anchor::Left, {100, 0}, {90, 90}));
    GameObject& place = ui::panel(block, "place", at(Anchor::Left, {200, 0}, {90, 90}), kBox);
    text(place, "placeText", 36, ui::Align::Center, ui::fill());
    text(r, "text", 24, ui::Align::Left, at(Anchor::Left, {330, 0}, {830, 100}));
    return r;
}

// 0 the place block (0 its text, 1 the award picture); 1 the level block (the sign with the level
// inside); 2 the main text; 3 the reward block with one slot; 4 the reward note.
GameObject& buildClanRow(Engine& e) {
    GameObject& r = row(e, "ratingElemClanPrefab");
    // The order fixes the child numbers here too: drawClanRow reads the level text as child 0 of
    // child 0 of child 1, and the reward slot as child 0 of child 3.
    GameObject& place = ui::panel(r, "place", at(Anchor::Left, {10, 0}, {90, 90}), kBox);
    text(place, "placeText", 36, ui::Align::Center, ui::fill());
    hidden(ui::image(place, "award", std::string(awardSprites[2]), ui::fill(6)).gameObject());
    GameObject& level = ui::panel(r, "level", at(Anchor::Left, {115, 0}, {90, 90}));
    GameObject& sign = ui::image(level, "sign", "clanSign", ui::fill()).gameObject();
    text(sign, "levelText", 34, ui::Align::Center, ui::fill());
    text(r, "text", 24, ui::Align::Left, at(Anchor::Left, {225, 0}, {500, 100}));
    GameObject& reward = ui::panel(r, "reward", at(Anchor::Left, {735, 0}, {90, 90}));
    game::makeItemSlot(reward, "item_slot", ui::fill());
    // Rows without "w" never touch this block, so it has to start inactive.
    reward.setActive(false);
    text(r, "note", 20, ui::Align::Left, at(Anchor::Left, {840, 0}, {330, 100}));
    return r;
}

}  // namespace

void RatingPanel::buildViews(GameObject& panels) {
    Engine& e = panels.engine();
    // The names have to match those the row drawers pass to instantiate().
    e.registerTemplate("ratingElemPlayerPrefab", buildPlayerRow);
    e.registerTemplate("ratingElemClanPrefab", buildClanRow);

    // The main menu's opener, moved into the menu at start-up.
    GameObject& holder = ui::panel(panels, "openNewRatingHolder",
                                   game::views::menuRow(game::views::MenuRow::Rating));
    // Two handles are kept: the button's for its click, and the hidden holder's for run(), which
    // moves the whole holder into the menu.
    openNewRating =
        h(captionButton(holder, "openNewRating", "openNewRatingText", ui::fill(), palette::kGold));
    openerHolder_ = h(hidden(holder));
    // The clan page's bottom row.
    if (GameObject* page = controller().panels.ClanPanel.get())
        cWRating = h(captionButton(*page, "cWRating", "cWRatingText", clan::bottomRowPlace(6),
                                   palette::kGold));

    GameObject& panel =
        ui::panel(panels, "newRatingPanel", at(Anchor::Center, clan::kPageOffset, kPanelSize),
                  palette::kWindow);
    newRatingPanel = h(panel);
    ratingTitle =
        text(panel, "ratingTitle", 44, ui::Align::Center, at(Anchor::Top, {0, -15}, {1100, 64}));
    newRatingClose =
        h(ui::imageButton(panel, "newRatingClose", "close",
                          at(Anchor::TopRight, {-15, -15}, {80, 80}), palette::kRefuse));

    // Each tab points at its member handle, so the loop can fill the handles that bindButtons()
    // later attaches clicks to.
    struct Tab {
        ObjectHandle* button;
        const char *name, *caption;
        Color colour;
    };
    const Tab tabs[] = {
        {&newRatingGetPlayers, "newRatingGetPlayers", "topExpText", palette::kGold},
        {&topPvP, "topPvP", "topPvPText", palette::kGold},
        {&topPvE, "topPvE", "topPvEText", palette::kGold},
        {&topMMR, "topMMR", "topMMRText", palette::kGold},
        {&newRatingGetClansNow, "newRatingGetClansNow", "newRatingGetClansNowText",
         palette::kAccept},
        {&newRatingGetClansOld, "newRatingGetClansOld", "newRatingGetClansOldText",
         palette::kAccept},
        {&newRatingGetWeekly, "newRatingGetWeekly", "newRatingGetWeeklyText", palette::kAccept},
    };
    // The tops run down from -100 in steps of 80, which leaves 8 between buttons 72 high: -100,
    // -180, -260, -340. After the arena the step is 100, so the clan boards start at -440 and go
    // on to -600.
    float y = -100;
    for (const Tab& t : tabs) {
        *t.button = h(captionButton(panel, t.name, t.caption,
                                    at(Anchor::TopLeft, {30, y}, {300, 72}), t.colour, 28));
        y -= t.button == &topMMR ? 100 : 80;  // a gap between the players' and the clans' boards
    }

    // What is kept is the scroll list's content, the parent of the rows, so emptying it leaves the
    // scroll frame alone.
    ratingList =
        ui::scrollList(panel, "ratingListScroll", at(Anchor::TopLeft, {360, -100}, {1210, 560}), 6)
            .content.handle();
    ui::Label& update = ui::label(panel, "newRatingUpdateTime", "", 22, ui::Align::Center,
                                  at(Anchor::BottomLeft, {30, 20}, {300, 90}));
    newRatingUpdateTime = h(update);

    GameObject& notice = ui::panel(panel, "clanRatingActiveOnlyObj",
                                   at(Anchor::BottomLeft, {360, 20}, {700, 100}), kNotice);
    clanRatingActiveOnlyText =
        text(notice, "clanRatingActiveOnlyText", 24, ui::Align::Center, ui::fill(10));
    clanRatingActiveOnlyObj = h(hidden(notice));

    GameObject& timer =
        ui::panel(panel, "ratingTimerObj", at(Anchor::BottomRight, {-30, 20}, {480, 100}), kBox);
    ratingTimerText =
        text(timer, "ratingTimerText", 26, ui::Align::Center, at(Anchor::Top, {0, -4}, {460, 44}));
    ui::Label& countdown = ui::label(timer, "ratingTimer", "", 34, ui::Align::Center,
                                     at(Anchor::Bottom, {0, 4}, {460, 50}));
    // The component sits on the label's own object, where top10Clan looks it up through
    // ratingTimer; if it were elsewhere, the countdown would silently not be set.
    countdown.gameObject().add<game::timeToText>();
    ratingTimer = h(countdown);
    ratingTimerObj = h(hidden(timer));

    // The panel stays hidden until the first answer arrives. Its handles are filled all the same,
    // so the buttons can be bound before it is ever shown.
    panel.setActive(false);
}

std::span<const game::Caption> RatingPanel::captions() const {
    return kCaptions;
}

}  // namespace rot::social::leaderboards
