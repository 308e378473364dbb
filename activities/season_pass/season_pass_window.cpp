/*
 * Shows the season pass as one window with three tabs over two page areas. A tab only calls its
 * task; the page is drawn when a "bp" event arrives. bpJson then resets the tabs, the red dots and
 * the pages, writes the header and draws the first of "rewards", "daily" and "seasonal" that it
 * finds. Reward rows are kept and reused, which bpJsonRewards records, while mission rows are
 * built anew. The draw methods reach the parts of a row by child index, so they depend on the
 * order in which the parts were added.
 */
#include "activities/season_pass/season_pass_window.h"

#include <string>

#include "activities/events/event_rows.h"
#include "activities/events/window_parts.h"
#include "game/characters/char_table.h"
#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::Language;
using game::setText;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

constexpr const char* kWhere = "bp";
constexpr float kSlot = 116;

using parts::flat;
using parts::h;
using parts::kFrame;
using parts::kRed;
const Color kLine = parts::kBarBack;
const Color kGoldLine = parts::kBar;
const Color kBadgeOn = Color::rgba8(241, 218, 29, 255);
const Color kBadgeOff = Color::rgba8(241, 218, 29, 70);
const Color kLabelOn = Color::rgba8(255, 255, 255, 255);
const Color kLabelLocked = Color::rgba8(140, 140, 140, 255);
const Color kCardGrey = Color::rgba8(159, 159, 159, 60);

ObjectHandle text(GameObject& parent, std::string name, int size, const ui::Placement& where,
                  ui::Align align = ui::Align::Center) {
    return parts::label(parent, std::move(name), size, where, align);
}

// A tier column: the reward holder (its child 0 the slot) and the claim button.
void tierColumn(Engine& e, GameObject& row, std::string name, const ui::Placement& where) {
    // The order, holder first and button second, is what drawTier's paths {column, 0} and {column,
    // 1} rely on.
    GameObject& column = flat(row, std::move(name), where, kFrame);
    GameObject& holder = ui::panel(column, "reward", at(Anchor::Top, {0, -10}, {kSlot, kSlot}));
    // Both branches leave an "itemSlot" as the holder's child 0; drawTier adds a character card
    // after it.
    if (e.hasTemplate(game::kItemSlotTemplate))
        game::makeItemSlot(holder, "itemSlot", ui::fill());
    else
        ui::panel(holder, "itemSlot", ui::fill());
    ui::Button& b = ui::imageButton(column, "claim", "", at(Anchor::Bottom, {0, 10}, {170, 56}),
                                    palette::kAccept);
    ui::label(b.gameObject(), "claimText", "", 26, ui::Align::Center);
    b.gameObject().add<game::buttonWithID>();
    b.gameObject().setActive(false);
}

// A connector piece on one side of the badge, with its end towards the neighbour.
void piece(GameObject& middle, std::string name, bool left, float height, Color color) {
    const Anchor side = left ? Anchor::Left : Anchor::Right;
    GameObject& p = flat(middle, name, at(side, {0, 0}, {100, height}), color);
    // Shifted outward by 6, half of its width of 12, so it straddles the row's edge and meets the
    // neighbour's line.
    flat(p, name + "End", at(side, {left ? -6.0f : 6.0f, 0}, {12, height}), color);
}

// Stacks the free column, the track and the paid column as children 0, 1 and 2. Their heights, 210
// + 90 + 210 = 510 of 520, leave a gap of 5 above and below the track.
GameObject& tierRow(Engine& e) {
    GameObject& r = e.create(std::string(kTierRowTemplate));
    r.rect();
    ui::place(r, at(Anchor::TopLeft, {0, 0}, {200, 520}));
    ui::LayoutElement& le = r.add<ui::LayoutElement>();
    le.preferredWidth = 200;
    le.preferredHeight = 520;
    tierColumn(e, r, "free", at(Anchor::Top, {0, 0}, {190, 210}));
    GameObject& middle = ui::panel(r, "track", at(Anchor::Center, {0, 0}, {200, 90}));
    // These four become children 0 to 3 of the track and the badge holder child 4, as drawTier
    // expects. The gold piece is 10 high on a back of 22, which leaves a rim of 6 above and below
    // it.
    piece(middle, "lineBackLeft", true, 22, kLine);
    piece(middle, "lineLeft", true, 10, kGoldLine);
    piece(middle, "lineBackRight", false, 22, kLine);
    piece(middle, "lineRight", false, 10, kGoldLine);
    GameObject& badgeHolder =
        ui::panel(middle, "badgeHolder", at(Anchor::Center, {0, 0}, {84, 84}));
    GameObject& badge = flat(badgeHolder, "badge", ui::fill(), kBadgeOff);
    ui::label(badge, "tierNumber", "", 34, ui::Align::Center).color = Color::rgba8(20, 22, 26);
    tierColumn(e, r, "paid", at(Anchor::Bottom, {0, 0}, {190, 210}));
    return r;
}

// The card for a character reward. Under "card" the picture is child 0 and the amount child 2;
// drawTier fills both by these indexes.
GameObject& charCard(Engine& e) {
    GameObject& r = e.create(std::string(kCharCardTemplate));
    r.rect();
    ui::place(r, ui::fill());
    GameObject& card = ui::panel(r, "card", ui::fill());
    flat(card, "picture", ui::fill(4), kCardGrey);
    flat(card, "cardFrame", at(Anchor::StretchBottom, {0, 0}, {0, 34}), Color::rgba8(0, 0, 0, 160));
    ui::label(card, "amount", "", 26, ui::Align::Center,
              at(Anchor::StretchBottom, {0, 0}, {0, 34}));
    return r;
}

// A page tab: its caption at child 0, its red dot (with the count) at child 1.
GameObject& tab(GameObject& parent, std::string name, float x, ObjectHandle& title,
                ObjectHandle& dot, ObjectHandle& dotText) {
    ui::Button& b = ui::imageButton(parent, name, "", at(Anchor::TopLeft, {x, -190}, {380, 76}),
                                    palette::kGold);
    GameObject& o = b.gameObject();
    title = text(o, name + "Title", 30, ui::fill(6));
    // The rest of the name is reused: "bpOpenDaily" gives "Daily", and so "bpDailyRed" and
    // "bpDailyRedText". The name must start with "bpOpen"; substr throws if it is shorter than
    // that.
    std::string base = name.substr(std::string("bpOpen").size());
    GameObject& red =
        parts::hidden(flat(o, "bp" + base + "Red", at(Anchor::TopRight, {10, 10}, {44, 44}), kRed));
    dot = h(red);
    dotText = text(red, "bp" + base + "RedText", 24, ui::fill());
    return o;
}

void redDot(const Json& d, std::string_view key, const ObjectHandle& dot,
            const ObjectHandle& label) {
    // Whether the number is there decides whether the dot shows, so a count of 0 still shows a
    // dot.
    const std::optional<float> n = numberOf(d, key, kWhere);
    show(dot, n.has_value());
    if (n) setText(label, std::to_string(truncToInt32(*n)));
}

}  // namespace

SeasonPassWindow::SeasonPassWindow(game::TestSocketIO& controller) : GameModule(controller) {
    Engine& e = controller.engine();
    registerEventRowTemplates(e);
    // The two templates are registered together, so testing for one is enough; an engine that has
    // them already keeps them.
    if (!e.hasTemplate(kTierRowTemplate)) {
        e.registerTemplate(std::string(kTierRowTemplate), tierRow);
        e.registerTemplate(std::string(kCharCardTemplate), charCard);
    }
}

void SeasonPassWindow::buildViews(GameObject& panels) {
    GameObject* normal = panels.findDeep("normalModeCanvas");
    GameObject& screen = normal ? *normal : panels;
    ui::Button& open =
        ui::imageButton(screen, "bpOpen", "bpOpen", at(Anchor::TopRight, {-20, -440}, {100, 100}));
    bpOpen = h(open.gameObject());
    bpRedAlert = h(parts::hidden(
        flat(open.gameObject(), "bpRedAlert", at(Anchor::TopRight, {8, 8}, {34, 34}), kRed)));

    GameObject& panel = parts::hidden(
        ui::panel(panels, "bpPanel", at(Anchor::Top, {0, -50}, {1700, 830}), palette::kWindow));
    bpPanel = h(panel);
    bpText = text(panel, "bpText", 40, at(Anchor::Top, {0, -14}, {1100, 60}));
    ui::Button& close = ui::imageButton(
        panel, "bpPanelClose", "", at(Anchor::TopRight, {-14, -14}, {68, 68}), palette::kRefuse);
    ui::label(close.gameObject(), "bpPanelCloseText", "X", 36, ui::Align::Center);
    bpPanelClose = h(close.gameObject());
    bpEndTime =
        text(panel, "bpEndTime", 24, at(Anchor::TopLeft, {30, -20}, {420, 40}), ui::Align::Left);
    bpEndTimer =
        text(panel, "bpEndTimer", 30, at(Anchor::TopLeft, {30, -62}, {260, 44}), ui::Align::Left);
    // drawHeader looks this component up to set the seconds left.
    bpEndTimer.get()->add<game::timeToText>();
    GameObject& bought = parts::hidden(
        flat(panel, "bpBoughtObj", at(Anchor::TopRight, {-100, -92}, {260, 52}), palette::kAccept));
    bpBoughtObj = h(bought);
    bpBoughtText = text(bought, "bpBoughtText", 28, ui::fill());

    GameObject& level = flat(panel, "bpLevel", at(Anchor::Top, {0, -84}, {420, 90}), kFrame);
    GameObject& levelBadge =
        flat(level, "bpLevelBadge", at(Anchor::Left, {10, 0}, {76, 76}), kBadgeOn);
    bpLevelText = text(levelBadge, "bpLevelText", 36, ui::fill());
    game::setColor(bpLevelText, Color::rgba8(20, 22, 26));
    GameObject& bar = flat(level, "bpLevelExp",
                           at(Anchor::Left, {110, 0}, {kLevelBarWidth, kLevelBarHeight}), kLine);
    // Starts 0 wide and is anchored on the left, so setBar in drawHeader makes it grow to the
    // right.
    bpLevelExpLine =
        h(flat(bar, "bpLevelExpLine", at(Anchor::Left, {0, 0}, {0, kLevelBarHeight}), kGoldLine));
    bpExpText =
        text(level, "bpExpText", 26, at(Anchor::Left, {290, 0}, {120, 60}), ui::Align::Left);

    GameObject& rewardsTab =
        tab(panel, "bpOpenRewards", 50, bpOpenRewardsTitle, bpRewardsRed, bpRewardsRedText);
    bpOpenRewards = h(rewardsTab);
    GameObject& dailyTab =
        tab(panel, "bpOpenDaily", 450, bpOpenDailyTitle, bpDailyRed, bpDailyRedText);
    bpOpenDaily = h(dailyTab);
    GameObject& seasonTab =
        tab(panel, "bpOpenSeasonal", 850, bpOpenSeasonalTitle, bpSeasonalRed, bpSeasonalRedText);
    bpOpenSeasonal = h(seasonTab);

    // Both pages share this place, since bpJson hides both and a draw method then shows one. The
    // width is 1700 - 2 * 24 = 1652.
    const ui::Placement page = at(Anchor::TopLeft, {24, -280}, {1652, 536});
    GameObject& rewards = parts::hidden(ui::panel(panel, "bpRewardsListPanel", page));
    bpRewardsListPanel = h(rewards);
    GameObject& titles =
        flat(rewards, "bpTrackTitles", at(Anchor::Left, {0, 0}, {200, 530}), kFrame);
    bpFreeText = text(titles, "bpFreeText", 26, at(Anchor::Top, {0, -50}, {190, 120}));
    bpPaidText = text(titles, "bpPaidText", 28, at(Anchor::Bottom, {0, 80}, {190, 60}));
    game::setColor(bpPaidText, kGoldLine);
    // Begins 14 past the titles' width of 200 and fills the page: 214 + 1438 = 1652.
    bpRewardsList =
        rowList(rewards, "bpRewardsList", at(Anchor::Left, {214, 0}, {1438, 530}), 0, false);

    GameObject& tasks = parts::hidden(ui::panel(panel, "bpTasksListPanel", page));
    bpTasksListPanel = h(tasks);
    bpTasksList = rowList(tasks, "bpTasksList", at(Anchor::Top, {0, 0}, {1060, 536}), 10, true);
}

void SeasonPassWindow::bindEvents(game::EventBinder& b) {
    b.bind("bp", [this](const Json* d) { bpJson(d); });
}

void SeasonPassWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // The click handlers outlive this call: c refers to the controller, not to a local, and name
    // must point to a string that lasts, as the literals below do.
    auto task = [&c](const ObjectHandle& button, const char* name) {
        game::onClick(button, [&c, name] {
            c.callTask(name);
            c.playClickSound();
        });
    };
    task(bpOpen, "bp");
    // Opening the window and going to the rewards tab are one and the same request.
    task(bpOpenRewards, "bp");
    task(bpOpenDaily, "bpD");
    task(bpOpenSeasonal, "bpS");
    // Closing is local: no task is sent.
    game::onClick(bpPanelClose, [this, &c] {
        show(bpPanel, false);
        c.playClickSound();
    });
}

void SeasonPassWindow::bpJson(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[bp] \"bp\" that is no object: " + previewJson(*data, 80); });
        return;
    }
    const Json& d = *data;
    // All tabs are enabled first; the draw method then disables the one whose page is shown.
    for (const ObjectHandle* t : {&bpOpenDaily, &bpOpenSeasonal, &bpOpenRewards})
        game::setInteractable(*t, true);
    redDot(d, "rR", bpRewardsRed, bpRewardsRedText);
    redDot(d, "dR", bpDailyRed, bpDailyRedText);
    redDot(d, "sR", bpSeasonalRed, bpSeasonalRedText);
    show(bpPanel, true);
    if (GameObject* panel = bpPanel.get()) panel->setAsLastSibling();
    drawHeader(d);
    // With none of the three page keys present, both pages stay hidden under the new header.
    show(bpRewardsListPanel, false);
    show(bpTasksListPanel, false);
    Engine& e = controller().engine();
    // Until the first track is drawn the list is emptied here; afterwards its rows are kept for
    // reuse.
    if (!bpJsonRewards)
        if (GameObject* list = bpRewardsList.get()) e.destroyChildren(*list);
    if (GameObject* list = bpTasksList.get()) e.destroyChildren(*list);

    // The first page present is drawn; a page that is no list draws no rows.
    if (has(d, "rewards"))
        drawRewards(d, listOf(d, "rewards", kWhere));
    else if (has(d, "daily"))
        drawMissions(listOf(d, "daily", kWhere), bpOpenDaily, "dailyBpCollect");
    else if (has(d, "seasonal"))
        drawMissions(listOf(d, "seasonal", kWhere), bpOpenSeasonal, "seasonalBpCollect");
}

void SeasonPassWindow::drawHeader(const Json& d) {
    const Language lang = controller().currentLanguage();
    // True when the key is absent; the caller then skips its part of the header, which keeps what
    // an earlier event wrote.
    auto missing = [&d](std::string_view key) {
        if (has(d, key)) return false;
        log::warningWith([&] { return "[bp] no \"" + std::string(key) + "\": its text stays"; });
        return true;
    };
    // The title needs both keys, so nothing is written if one is absent. In English the name "X"
    // and season 3 give "X - Season #3".
    if (!missing("n") && !missing("se")) {
        const std::string name = stringOf(d, "n", kWhere);
        const std::string season = std::string(game::byLanguage(lang, "Season", "Сезон")) + " #" +
                                   std::to_string(wholeOf(d, "se", kWhere));
        setText(bpText, name + " - " + season);
        setText(bpFreeText, name + "\n" + season);
    }
    if (!missing("esT")) setText(bpEndTime, stringOf(d, "esT", kWhere));
    if (!missing("t"))
        if (auto* timer = bpEndTimer.get() ? bpEndTimer.get()->get<game::timeToText>() : nullptr)
            timer->setSecondsLeft(wholeOf(d, "t", kWhere), false, true, true, "");
    setText(bpOpenDailyTitle, game::byLanguage(lang, "Daily missions", "Ежедневные миссии"));
    setText(bpOpenSeasonalTitle, game::byLanguage(lang, "Season missions", "Сезонные миссии"));
    setText(bpOpenRewardsTitle, game::byLanguage(lang, "Season rewards", "Сезонные награды"));
    setText(bpBoughtText, game::byLanguage(lang, "[ active ]", "[ активен ]"));
    setText(bpPaidText, "Rotlan Pass");
    // The presence of "p" is enough; its value is not read.
    show(bpBoughtObj, has(d, "p"));
    if (!missing("l")) setText(bpLevelText, std::to_string(wholeOf(d, "l", kWhere)));
    if (!missing("e") && !missing("me")) {
        const float e = numberOf(d, "e", kWhere).value_or(0),
                    me = numberOf(d, "me", kWhere).value_or(0);
        setText(bpExpText,
                std::to_string(truncToInt32(e)) + "/" + std::to_string(truncToInt32(me)));
        setBar(bpLevelExpLine, barWidth(e, me, kLevelBarWidth), kLevelBarHeight);
    }
}

// Draws the track into the rows by position: tier i, counted from 1, goes to child i - 1. For the
// first track each row is made here; later only tiers past the last row get a new one.
void SeasonPassWindow::drawRewards(const Json& d, const Json* tiers) {
    game::setInteractable(bpOpenRewards, false);
    show(bpRewardsListPanel, true);
    GameObject* list = bpRewardsList.get();
    // Returning here leaves bpJsonRewards as it was, so if no track has been drawn yet, the next
    // event that brings a list still builds the rows.
    if (!list || !tiers) return;
    Engine& e = controller().engine();
    const int level = wholeOf(d, "l", kWhere);
    int i = 0;
    for (const Json& tier : *tiers) {
        ++i;
        GameObject* row = bpJsonRewards ? list->child(i - 1) : nullptr;
        const bool made = !row;
        if (made) {
            // A track longer than the first one of the scene load gets new rows at its end.
            if (bpJsonRewards)
                log::warning("[bp] the reward track grew: tier " + std::to_string(i) + " is new");
            row = newRow(e, kTierRowTemplate, *list);
        }
        if (!row) continue;
        if (!tier.is_object()) {
            log::warningWith([&] {
                return "[bp] tier " + std::to_string(i) + " is no object: " + previewJson(tier, 80);
            });
            // The row stays in the list undrawn, so that the tiers after it keep their index.
            continue;
        }
        drawTier(*row, tier, i, level, made);
    }
    bpJsonRewards = true;
}

// Brings one row to the state of its tier. The row may be a reused one, so the button, the lines
// and the badge colour are set afresh and not assumed to be as the template left them. The flag
// made is true for a new row and allows a character card to be built.
void SeasonPassWindow::drawTier(GameObject& row, const Json& tier, int i, int level, bool made) {
    game::TestSocketIO& c = controller();
    const Language lang = c.currentLanguage();
    const std::string where = "bp tier " + std::to_string(i);
    setText(handleAt(&row, {1, 4, 0, 0}), std::to_string(i));
    for (int column : {0, 2}) {
        const bool paid = column == 2;
        GameObject* button = childAt(&row, {column, 1});
        // Hidden first: a reward collected since the last event, or a track without a reward, must
        // not keep its button.
        if (button) show(button->handle(), false);
        const Json* track = getObject(tier, paid ? "p" : "f");
        const Json* record = track ? getObject(*track, "r") : nullptr;
        if (!record) continue;
        // The button is offered once the player's level reaches the tier. A state "c" of 0 shows
        // it; 2 shows it on the paid track only, greyed and not clickable; other values leave it
        // hidden.
        if (level >= i) {
            const int state = wholeOf(*track, "c", where);
            if (button && state == 0) {
                show(button->handle(), true);
                armRowButton(c, button, i, paid ? "bpP" : "bpF");
                // The paid button may still be locked from an earlier event with state 2; the free
                // one is never locked.
                if (paid) {
                    game::setInteractable(button->handle(), true);
                    game::setColor(handleAt(button, {0}), kLabelOn);
                }
            } else if (button && paid && state == 2) {
                show(button->handle(), true);
                game::setInteractable(button->handle(), false);
                game::setColor(handleAt(button, {0}), kLabelLocked);
            }
            setText(handleAt(button, {0}), game::byLanguage(lang, "Collect", "Забрать"));
        }
        GameObject* holder = childAt(&row, {column, 0});
        // A record with "char" gets a character card, any other is drawn in the item slot.
        if (!has(*record, "char")) {
            drawReward(c, childAt(holder, {0}), record, RewardKeys::Pass, where);
            continue;
        }
        resetRewardSlot(c, childAt(holder, {0}));
        if (!made || !holder) continue;  // a reused row keeps the card it was built with
        GameObject* card = newRow(c.engine(), kCharCardTemplate, *holder);
        if (!card) continue;
        GameObject* picture = childAt(card, {0, 0});
        const std::optional<int64_t> id = getId(*record, "char");
        if (!id)
            log::warningWith([&] {
                return "[bp] " + where + ": \"char\" is no id: " + previewJson(*record, 80);
            });
        // The colour and the model are looked up separately, so a character that lacks one of them
        // still gets the other.
        if (picture && id) {
            if (std::optional<game::Rgba8> colour = game::cardColour(*id))
                game::setColor(picture->handle(), colour->color());
            if (std::optional<std::string_view> model = game::charPrefab(*id))
                c.engine().instantiate(*model, picture, picture->worldPosition(),
                                       picture->worldRotation());
        }
        setText(handleAt(card, {0, 2}), "+" + std::to_string(wholeOf(*record, "a", where)));
    }

    // The track line: the first tier has no line towards a previous one.
    if (i == 1) {
        // These are the end pieces of both left lines, back and gold.
        show(handleAt(&row, {1, 0, 0}), false);
        show(handleAt(&row, {1, 1, 0}), false);
    }
    // At level 3, tier 3 has its left lines only, tier 2 has both sides and tier 4 none, so the
    // line stops at the badge of the current level.
    const bool before = level >= i, after = level > i;
    show(handleAt(&row, {1, 0}), before);
    show(handleAt(&row, {1, 1}), before);
    show(handleAt(&row, {1, 2}), after);
    show(handleAt(&row, {1, 3}), after);
    game::setColor(handleAt(&row, {1, 4, 0}), level < i ? kBadgeOff : kBadgeOn);
}

// Serves the daily and the seasonal page alike; only the tab to disable and the collect task
// differ. The rows are new each time, since bpJson has emptied the list.
void SeasonPassWindow::drawMissions(const Json* missions, const ObjectHandle& tab,
                                    std::string_view task) {
    show(bpTasksListPanel, true);
    game::setInteractable(tab, false);
    GameObject* list = bpTasksList.get();
    if (!list || !missions) return;
    game::TestSocketIO& c = controller();
    constexpr std::string_view where = "bp mission";
    for (const Json& m : *missions) {
        if (!m.is_object()) {
            log::warningWith(
                [&] { return "[bp] a mission that is no object: " + previewJson(m, 80); });
            continue;
        }
        GameObject* row = newRow(c.engine(), kTaskRowTemplate, *list);
        if (!row) continue;
        setText(handleAt(row, {1}), withLineBreaks(stringOf(m, "t", where)));
        // The experience is wrapped as a reward record, such as {"t": "bpExp", "a": 50} for an "r"
        // of 50, so that drawReward can draw it like a tier's reward.
        const Json exp{{"t", "bpExp"}, {"a", wholeOf(m, "r", where)}};
        drawReward(c, childAt(row, {2, 0, 0}), &exp, RewardKeys::Pass, where);
        const float done = numberOf(m, "d", where).value_or(0),
                    needed = numberOf(m, "a", where).value_or(0);
        setBar(handleAt(row, {3, 1, 0}), barWidth(done, needed, kTaskBarWidth), kTaskBarHeight);
        // Compared as whole numbers, just as they are shown: 5.9 of 6 reads 5/6 and is not done
        // yet.
        const int d = truncToInt32(done), a = truncToInt32(needed);
        GameObject* button = childAt(row, {3, 0});
        if (d >= a) {
            // The count is capped at the goal: 12 of 10 reads 10/10.
            setText(handleAt(row, {3, 1, 1}), std::to_string(a) + "/" + std::to_string(a));
            offerCollect(c, button, m, std::string(task), where);
            show(handleAt(row, {0}), true);
        } else {
            setText(handleAt(row, {3, 1, 1}), std::to_string(d) + "/" + std::to_string(a));
            if (button) show(button->handle(), false);
        }
        // Rows whose "c" is not 1 go to the front one by one, so they come out in reverse and the
        // others end up last: A, B, C with a "c" of 1 on B gives C, A, B.
        if (wholeOf(m, "c", where) != 1) {
            row->setAsFirstSibling();
            show(handleAt(row, {4}), false);
        } else {
            show(handleAt(row, {4}), true);
            // Overrides the button that the branch for a finished mission may have offered.
            if (button) show(button->handle(), false);
        }
    }
}

}  // namespace rot::activities
