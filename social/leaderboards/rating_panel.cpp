/*
 * Asks the server for a leaderboard and draws whatever answer comes back. A click only sends the
 * request; the panel opens when "top5Data" or "top10Clan" arrives. Both handlers run the same
 * course: open() clears the old view, the first row picks the board, drawRows() fills clones of a
 * row template, and the title comes after the rows. buildViews must have registered the templates
 * and filled the handles before run() binds the buttons.
 */
#include "social/leaderboards/rating_panel.h"

#include <algorithm>
#include <string>

#include "game/characters/char_table.h"
#include "game/components/clan_sign.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/pocket_state.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

namespace rot::social::leaderboards {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;

namespace {

// Passes a null parent on as an empty handle, so lookups several levels deep can be nested without
// a check at each step.
ObjectHandle childOf(GameObject* o, int k) {
    GameObject* c = o ? o->child(k) : nullptr;
    return c ? c->handle() : ObjectHandle();
}

// The keys a row must hold, each of its type; a row lacking one ends the answer there.
struct Required {
    std::string_view key;
    bool text;  // a string; else a number
};

// Checks the keys in the order given and stops at the first fault, so a row is logged at most
// once. The drawers call it before they create a clone, and their unchecked reads of the texts
// rely on it having returned true.
bool holds(const Json& row, std::string_view event, int index,
           std::initializer_list<Required> keys) {
    if (!row.is_object()) {
        log::warningWith([&] {
            return "[rating] " + std::string(event) + ": row " + std::to_string(index) +
                   " is not an object: " + previewJson(row, 80) + "; the list ends there";
        });
        return false;
    }
    for (const Required& r : keys) {
        const bool ok =
            r.text ? getString(row, r.key).has_value() : getFloat(row, r.key).has_value();
        if (ok) continue;
        log::warningWith([&] {
            return "[rating] " + std::string(event) + ": row " + std::to_string(index) +
                   " lacks the " + (r.text ? "text" : "number") + " \"" + std::string(r.key) +
                   "\": " + previewJson(row, 80) + "; the list ends there";
        });
        return false;
    }
    return true;
}

// holds() tests numbers with getFloat while this reads them with getInt, so a number getInt does
// not accept is drawn as 0.
int whole(const Json& row, std::string_view key) {
    return getInt(row, key).value_or(0);
}

}  // namespace

RatingPanel::RatingPanel(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<game::Leaderboards>(*this);
}

void RatingPanel::bindEvents(game::EventBinder& b) {
    b.bind("top5Data", [this](const Json* d) { top5Data(d); });
    b.bind("top10Clan", [this](const Json* d) { top10Clan(d); });
}

void RatingPanel::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::moveInto(openerHolder_, controller().dialogs().objects().menuPanel);
    bindButtons();
}

void RatingPanel::bindButtons() {
    game::TestSocketIO& c = controller();
    using game::onClick;
    onClick(openNewRating, c.withClickSound([this, &c] {
        getTop5("exp");
        c.dialogs().closeMenu();
    }));
    const std::pair<const ObjectHandle*, std::string_view> boards[] = {
        {&newRatingGetPlayers, "exp"},
        {&topPvP, "pvp"},
        {&topPvE, "pve"},
        {&topMMR, "mmr"},
        {&newRatingGetClansNow, "all"},
        {&newRatingGetClansOld, "old"},
        {&newRatingGetWeekly, "week"},
        {&cWRating, "week"},
    };
    // The kind is copied into the handler because the array ends with this function; the copied
    // view stays valid since it points at a string literal.
    for (const auto& [button, kind] : boards)
        onClick(*button, c.withClickSound([this, k = kind] { getTop5(k); }));
    onClick(newRatingClose, c.withClickSound([this] { close(); }));
}

void RatingPanel::getTop5(std::string_view kind) {
    game::TestSocketIO& c = controller();
    // Without a connection the request is dropped, not queued.
    if (!c.connection.isConnected) return;
    c.emit("getTop5", Json{{"t", std::string(kind)}});
}

void RatingPanel::close() {
    show(newRatingPanel, false);
    if (GameObject* list = ratingList.get()) list->engine().destroyChildren(*list);
}

// Runs before the rows are looked at, so an answer without a list still opens the panel, empty and
// under the title it had before.
const Json* RatingPanel::open(const Json& d, std::string_view event) {
    show(newRatingPanel, true);
    // Over whichever window opened it (the clan page's bottom row leaves the page open).
    if (GameObject* panel = newRatingPanel.get()) panel->setAsLastSibling();
    // Both notes belong to the weekly board; hiding them here lets the other boards ignore them,
    // and top10Clan shows them again when needed.
    show(ratingTimerObj, false);
    show(clanRatingActiveOnlyObj, false);
    if (GameObject* list = ratingList.get()) list->engine().destroyChildren(*list);
    const Json* rows = getArray(d, "data");
    if (!rows)
        log::warningWith([&] {
            return "[rating] " + std::string(event) +
                   " without a list \"data\": " + previewJson(d, 80);
        });
    return rows;
}

// Calls the drawer through a member pointer, so players and clans share the row limit and the stop
// at a bad row. Of 15 rows the first 11 are drawn; if row 4 fails, rows 0 to 3 stay on screen and
// the caller skips the title.
bool RatingPanel::drawRows(const Json& rows, Board board, RowDrawer draw) {
    const size_t n = std::min<size_t>(rows.size(), kMaxRows);
    for (size_t i = 0; i < n; ++i)
        if (!(this->*draw)(rows[i], static_cast<int>(i), board)) return false;
    return true;
}

void RatingPanel::setTitle(Board board) {
    const BoardText& t = boardText(board);
    setText(ratingTitle, byLanguage(controller().currentLanguage(), t.titleEn, t.titleRu));
}

void RatingPanel::top5Data(const Json* d) {
    if (!d) return;
    const Json* rows = open(*d, "top5Data");
    if (!rows) return;
    // An empty list has no front row to name its board, so it falls back to Exp and still gets
    // that board's title.
    const Board board = rows->empty() ? Board::Exp : playerBoard(rows->front());
    if (!drawRows(*rows, board, &RatingPanel::drawPlayerRow)) return;
    setTitle(board);
}

bool RatingPanel::drawPlayerRow(const Json& r, int i, Board board) {
    const BoardText& t = boardText(board);
    if (!holds(r, "top5Data", i, {{"n", true}, {t.key, false}, {"c", true}, {"r", false}}))
        return false;
    GameObject* list = ratingList.get();
    GameObject* row = list ? list->engine().instantiate("ratingElemPlayerPrefab", list) : nullptr;
    if (!row) return false;
    const Language l = controller().currentLanguage();
    setText(childOf(row, 1), *getString(r, "n") + "\n" + byLanguage(l, t.lineEn, t.lineRu) +
                                 std::to_string(whole(r, t.key)) +
                                 "\n<color=#C0C0C0>Clan: " + *getString(r, "c") + "</color>");
    // The child numbers here are the build order in buildPlayerRow; a part added in between there
    // shifts them.
    GameObject* block = row->child(0);
    setText(childOf(childOf(block, 0).get(), 0), std::to_string(whole(r, "r")));
    setText(childOf(childOf(block, 2).get(), 0), std::to_string(i + 1));
    // The portrait is optional: without "sk", or with one that is no index into the table, the row
    // keeps the template's first portrait and still counts as drawn.
    if (!has(r, "sk")) return true;
    const std::optional<int32_t> sk = getInt(r, "sk");
    if (!sk || *sk < 0) {
        log::warningWith([&] {
            return "[rating] top5Data: row " + std::to_string(i) +
                   " has a character \"sk\" that is no portrait: " + previewJson(r["sk"], 40);
        });
        return true;
    }
    if (static_cast<size_t>(*sk) >= game::characterPartraits.size()) return true;
    if (GameObject* portrait = childOf(block, 1).get())
        if (auto* image = portrait->get<ui::Image>())
            image->sprite = std::string(game::characterPartraits[static_cast<size_t>(*sk)]);
    return true;
}

void RatingPanel::top10Clan(const Json* d) {
    if (!d) return;
    const Json* rows = open(*d, "top10Clan");
    if (!rows) return;
    const Board board = rows->empty() ? Board::All : clanBoard(rows->front());
    if (!drawRows(*rows, board, &RatingPanel::drawClanRow)) return;
    const Language l = controller().currentLanguage();
    if (board == Board::Week) {
        show(ratingTimerObj, true);
        // The time left does not come with this answer but from the pocket state; without one the
        // countdown is given 0.
        const game::PocketState* pocket = controller().find<const game::PocketState>();
        if (GameObject* o = ratingTimer.get())
            if (auto* timer = o->get<game::timeToText>())
                timer->setSecondsLeft(pocket ? pocket->dailyClanTimeLeft : 0, false, true, false,
                                      "");
        setText(ratingTimerText, byLanguage(l, "Sending rewards in:", "Награждение через:"));
        show(clanRatingActiveOnlyObj, true);
    }
    setTitle(board);
    setText(clanRatingActiveOnlyText,
            byLanguage(l, "Only 30 active clan members of each clan will receive the reward.",
                       "Награду клана получат только 30 активных участников клана."));
}

bool RatingPanel::drawClanRow(const Json& r, int i, Board board) {
    const BoardText& t = boardText(board);
    if (!holds(r, "top10Clan", i, {{"n", true}, {"l", true}, {"r", false}, {t.key, false}}))
        return false;
    GameObject* list = ratingList.get();
    GameObject* row = list ? list->engine().instantiate("ratingElemClanPrefab", list) : nullptr;
    if (!row) return false;
    game::TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    // The reward block follows the row's own "w", while the award picture below follows the board.
    // The index counts from 0, so row 0 asks for place 1 and shows 200 coins, row 9 shows 30, and
    // row 10 gets 0.
    if (has(r, "w")) {
        show(childOf(row, 3), true);
        setText(childOf(row, 4),
                byLanguage(l, "A reward will be sent to each active member of the clan.",
                           "Награда будет отправлена каждому активному участнику клана."));
        game::ItemRecord coins;
        coins.type = "coin";
        coins.s = 1;
        coins.a = getDailyClanRewardAmount(i + 1);
        game::showItemOnly(c, childOf(childOf(row, 3).get(), 0).get(), coins);
    }
    // The final closing tag ends the grey that the clan boards' line text opens; the green of the
    // name is closed before it.
    setText(childOf(row, 2), "<color=#00FF16>" + *getString(r, "n") + "</color>\nLeader: " +
                                 *getString(r, "l") + "\n" + byLanguage(l, t.lineEn, t.lineRu) +
                                 std::to_string(whole(r, t.key)) + "</color>");
    const int level = whole(r, "r");
    GameObject* levelBlock = row->child(1);
    const ObjectHandle sign = childOf(levelBlock, 0);
    setText(childOf(sign.get(), 0), std::to_string(level));
    game::setColorToGuildSign(sign, level);
    GameObject* place = row->child(0);
    // Number and picture share the place box, so exactly one is shown: row 1 of the weekly board
    // gets the picture "award2", row 3 the number 4.
    const bool award = board == Board::Week && i < 3;
    show(childOf(place, 0), !award);
    show(childOf(place, 1), award);
    if (award) {
        if (GameObject* picture = childOf(place, 1).get())
            if (auto* image = picture->get<ui::Image>())
                image->sprite = std::string(awardSprites[static_cast<size_t>(2 - i)]);
    } else {
        setText(childOf(place, 0), std::to_string(i + 1));
    }
    return true;
}

}  // namespace rot::social::leaderboards
