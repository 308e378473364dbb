/*
 * Shows the daily events window and redraws it from each "season" event. The opening button only
 * sends a task; the panel appears when newSeasonStruct receives data, which fills the menus and
 * then hands the same "items" list to the drawers of the chest tasks, the long tasks and the
 * linear track. A drawer shows its section if the event has its key and hides it if not, and it
 * clears its list before filling it. buildViews must have run first, since the drawing and the
 * click bindings work through the handles it stores.
 */
#include "activities/events/events_window.h"

#include <string>

#include "activities/events/event_rows.h"
#include "activities/events/window_parts.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::Language;
using game::setText;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

constexpr const char* kWhere = "season";
// The chest bar's full width: the bar's background and the share computed in drawChestSection both
// use it, so a full bar just covers the background.
constexpr float kChestBarWidth = 168;
constexpr float kChestBarHeight = 36;

// The first caption is overwritten by the event's "t" when newSeasonStruct runs.
constexpr game::Caption kCaptions[] = {
    {"newEventTitle", "Daily Tasks", "Ежедневные Задания"},
    {"newEventTitleList", "Challenges:", "Испытания:"},
};

using parts::h;
using parts::kBar;
using parts::kBarBack;
using parts::kFrame;

ObjectHandle text(GameObject& parent, std::string name, int size, const ui::Placement& where,
                  ui::Align align = ui::Align::Left) {
    return parts::label(parent, std::move(name), size, where, align);
}

ObjectHandle list(GameObject& parent, std::string name, const ui::Placement& where,
                  bool vertical = true) {
    return rowList(parent, std::move(name), where, 10, vertical);
}

// A timer label that counts down.
ObjectHandle countdown(GameObject& parent, std::string name, int size, const ui::Placement& where) {
    GameObject& o =
        ui::label(parent, std::move(name), "", size, ui::Align::Center, where).gameObject();
    o.add<game::timeToText>();
    return h(o);
}

// Takes null, as childAt may give it, and does nothing for a label without the timer component
// that countdown or the no-task row adds.
void armCountdown(GameObject* label, int seconds) {
    if (auto* t = label ? label->get<game::timeToText>() : nullptr)
        t->setSecondsLeft(seconds, false, true, false, "");
}

// A "d" / "a" pair of an entry, as integers and as the floats the bar divides.
struct Progress {
    // The bar uses the floats and the count the integers: 2.5 of 4 fills 75 of 120 but reads
    // "2/4".
    float done = 0, needed = 0;
    int d = 0, a = 0;
};
// A missing or bad number counts as 0. An entry with neither key reads "0/0", has an empty bar and
// passes for finished, since 0 is not below 0.
Progress progressOf(const Json& entry, std::string_view where) {
    Progress p;
    p.done = numberOf(entry, "d", where).value_or(0);
    p.needed = numberOf(entry, "a", where).value_or(0);
    p.d = truncToInt32(p.done);
    p.a = truncToInt32(p.needed);
    return p;
}

std::string fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// A finished task row: its collect button and its highlight.
void offerTask(game::TestSocketIO& c, GameObject& row, const Json& entry, std::string task,
               std::string_view where) {
    // The highlight depends on the button: a row whose entry has no id stays plain, as there is
    // nothing to collect with.
    if (offerCollect(c, childAt(&row, {3, 0}), entry, std::move(task), where))
        show(handleAt(&row, {0}), true);
}

// The entries of "items" that are objects; others are logged and skipped.
template <class F>
void forEachEntry(const Json* items, std::string_view where, F&& f) {
    // Null is what listOf gives for an absent or wrong list, so callers pass its result on
    // untested.
    if (!items) return;
    for (const Json& entry : *items) {
        if (!entry.is_object()) {
            log::warningWith([&] {
                return "[events] " + std::string(where) +
                       ": an entry that is no object: " + previewJson(entry, 80);
            });
            continue;
        }
        f(entry);
    }
}

}  // namespace

EventsWindow::EventsWindow(game::TestSocketIO& controller) : GameModule(controller) {
    // The row templates must exist before the first event asks newRow for one.
    registerEventRowTemplates(controller.engine());
}

void EventsWindow::buildViews(GameObject& panels) {
    // The opening button sits among the game screen's normal controls.
    GameObject* normal = panels.findDeep("normalModeCanvas");
    // Without that canvas the button goes among the panels, so it exists either way.
    GameObject& screen = normal ? *normal : panels;
    ui::Button& open = ui::imageButton(screen, "SeasonButton", "SeasonButton",
                                       at(Anchor::TopRight, {-260, -440}, {100, 100}));
    SeasonButton = h(open.gameObject());

    GameObject& panel = parts::hidden(ui::panel(
        panels, "newEventsPanel", at(Anchor::Top, {0, -50}, {1660, 830}), palette::kWindow));
    newEventsPanel = h(panel);
    newEventTitle =
        text(panel, "newEventTitle", 44, at(Anchor::Top, {0, -14}, {1200, 64}), ui::Align::Center);
    ui::Button& close = ui::imageButton(
        panel, "newEventsClose", "", at(Anchor::TopRight, {-14, -14}, {68, 68}), palette::kRefuse);
    ui::label(close.gameObject(), "newEventsCloseText", "X", 36, ui::Align::Center);
    newEventsClose = h(close.gameObject());

    // The page menus on the left.
    newEventTitleList =
        text(panel, "newEventTitleList", 32, at(Anchor::TopLeft, {24, -96}, {360, 48}));
    newEventMenuList = list(panel, "newEventMenuList", at(Anchor::TopLeft, {24, -150}, {360, 300}));
    GameObject& top = parts::hidden(ui::panel(panel, "newEventTopMenuObj",
                                              at(Anchor::TopLeft, {16, -466}, {376, 344}), kFrame));
    newEventTopMenuObj = h(top);
    newEventTopMenuTitle =
        text(top, "newEventTopMenuTitle", 32, at(Anchor::TopLeft, {8, -8}, {360, 48}));
    newEventTopMenuList =
        list(top, "newEventTopMenuList", at(Anchor::TopLeft, {8, -62}, {360, 272}));

    // The three sections share this rectangle, so a section whose key is absent has to be hidden,
    // or it would stay on screen together with the current one.
    const ui::Placement page = at(Anchor::TopLeft, {414, -96}, {1222, 640});

    // The chest tasks and the chest.
    GameObject& chest = parts::hidden(ui::panel(panel, "newEventShortWithChestObj", page));
    newEventShortWithChestObj = h(chest);
    newEventShortWithChestList =
        list(chest, "newEventShortWithChestList", at(Anchor::TopLeft, {0, 0}, {1060, 410}));
    GameObject& box =
        ui::panel(chest, "newSeasonChest", at(Anchor::BottomLeft, {0, 0}, {1222, 220}), kFrame);
    newSeasonPanelInfo1 =
        text(box, "newSeasonPanelInfo1", 28, at(Anchor::Left, {24, 0}, {660, 200}));
    newSeasonChestTitle = text(box, "newSeasonChestTitle", 34,
                               at(Anchor::TopLeft, {720, -14}, {260, 50}), ui::Align::Center);
    GameObject& bar =
        ui::panel(box, "lvlBarDailyChest",
                  at(Anchor::TopLeft, {766, -80}, {kChestBarWidth, kChestBarHeight}), kBarBack);
    // Starts at width 0 and grows from its left edge when drawChestSection sets it.
    GameObject& fill = parts::flat(bar, "lvlBarDailyChestProgressBar",
                                   at(Anchor::Left, {0, 0}, {0, kChestBarHeight}), kBar);
    lvlBarDailyChestProgressBar = h(fill);
    lvlBarDailyChestProgressBarTitle =
        text(bar, "lvlBarDailyChestProgressBarTitle", 24, ui::fill(), ui::Align::Center);
    ui::Button& chestButton = ui::imageButton(box, "newSeasonChestButton", "newSeasonChestButton",
                                              at(Anchor::Right, {-40, 0}, {180, 180}));
    newSeasonChestButton = h(chestButton.gameObject());
    // A sign inside the chest button, shown when the count is reached; the click itself is bound
    // to the button around it.
    GameObject& openObj =
        parts::hidden(parts::flat(chestButton.gameObject(), "dailyChestOpenObj",
                                  at(Anchor::Bottom, {0, -10}, {170, 52}), palette::kAccept));
    dailyChestOpenObj = h(openObj);
    dailyChestOpenText = text(openObj, "dailyChestOpenText", 28, ui::fill(), ui::Align::Center);

    // The long tasks.
    GameObject& longObj = parts::hidden(ui::panel(panel, "newEventLongObj", page));
    newEventLongObj = h(longObj);
    newEventLongList = list(longObj, "newEventLongList", at(Anchor::TopLeft, {0, 0}, {1060, 640}));

    // The linear track.
    GameObject& track = parts::hidden(ui::panel(panel, "newEventMonstersDailyObj", page));
    newEventMonstersDailyObj = h(track);
    newEventMonstersDailyDetails =
        text(track, "newEventMonstersDailyDetails", 28, at(Anchor::TopLeft, {0, 0}, {1222, 160}));
    // The one horizontal list: its height of 350 leaves room for the steps and dashes, which are
    // 330 high.
    newEventMonstersDailyList = list(track, "newEventMonstersDailyList",
                                     at(Anchor::TopLeft, {0, -180}, {1222, 350}), false);

    // The renewal countdown.
    GameObject& timer = parts::hidden(ui::panel(
        panel, "newEventNewTasksTimerObj", at(Anchor::BottomRight, {-24, 14}, {620, 64}), kFrame));
    newEventNewTasksTimerObj = h(timer);
    newEventNewTasksTimerTitle =
        text(timer, "newEventNewTasksTimerTitle", 28, at(Anchor::Left, {14, 0}, {400, 60}));
    newEventNewTasksTimer =
        countdown(timer, "newEventNewTasksTimer", 30, at(Anchor::Right, {-10, 0}, {190, 60}));
}

std::span<const game::Caption> EventsWindow::captions() const {
    return kCaptions;
}

void EventsWindow::bindEvents(game::EventBinder& b) {
    b.bind("season", [this](const Json* d) { newSeasonStruct(d); });
}

void EventsWindow::run(game::Hook hook, float) {
    // Clicks are bound at this hook alone. The handles they use are read here, so buildViews has
    // to come before.
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // `c` is captured by reference but names the controller itself, so the handler stays valid
    // after run returns.
    game::onClick(SeasonButton, [this, &c] {
        openSeason();
        c.playClickSound();
    });
    game::onClick(newSeasonChestButton, [this, &c] {
        openChest();
        c.playClickSound();
    });
    game::onClick(newEventsClose, [this, &c] {
        show(newEventsPanel, false);
        c.playClickSound();
    });
}

void EventsWindow::openSeason() {
    controller().callTask("dailyTask");
}

void EventsWindow::openChest() {
    controller().callTask("openChest");
}

void EventsWindow::newSeasonStruct(const Json* data) {
    // Both refusals come before anything is shown or cleared, so the window keeps its last
    // content.
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[events] \"season\" that is no object: " + previewJson(*data, 80); });
        return;
    }
    const Json& d = *data;
    show(newEventsPanel, true);
    // An opened window comes in front of the panels opened before it.
    if (GameObject* panel = newEventsPanel.get()) panel->setAsLastSibling();
    setText(newEventTitle, stringOf(d, "t", kWhere));

    buildMenu(newEventMenuList, d, "menu");
    const Language lang = controller().currentLanguage();
    // The second menu is optional. The else branch matters: it hides what an earlier event with
    // "menu2" left on screen.
    if (has(d, "menu2")) {
        show(newEventTopMenuObj, true);
        show(newEventTopMenuList, true);
        setText(newEventTopMenuTitle, game::byLanguage(lang, "Events:", "События:"));
        buildMenu(newEventTopMenuList, d, "menu2");
    } else {
        show(newEventTopMenuObj, false);
        show(newEventTopMenuList, false);
    }

    const bool anySection = has(d, "shortWithChest") || has(d, "long") || has(d, "linear");
    const Json* items = listOf(d, "items", kWhere);
    // Only absence is reported here, because listOf has already logged an "items" of the wrong
    // type.
    if (anySection && !has(d, "items"))
        log::warning("[events] \"season\" has a section but no \"items\": its list stays empty");
    // Called without a test of their keys, because each one also has to hide its part when the key
    // is absent.
    drawChestSection(d, items);
    drawLongTasks(d, items);
    drawTrack(d, items);
    drawRenewal(d);
}

void EventsWindow::buildMenu(const ObjectHandle& listHandle, const Json& d, std::string_view key) {
    GameObject* container = listHandle.get();
    if (!container) return;
    game::TestSocketIO& c = controller();
    // Cleared before the list is read, so an absent or bad list leaves an empty menu, not old
    // entries.
    c.engine().destroyChildren(*container);
    const Json* entries = listOf(d, key, kWhere);
    if (!entries && key == "menu" && !has(d, key))
        log::warning("[events] \"season\" has no \"menu\"");
    forEachEntry(entries, key, [&](const Json& entry) {
        GameObject* row = newRow(c.engine(), kMenuRowTemplate, *container);
        if (!row) return;
        c.dialogs().setEventOpenButton(row->handle(), stringOf(entry, "t", key),
                                       wholeOf(entry, "a", key));
        // A menu entry's "id" is text, so it travels as the task and the numeric id is 0.
        armRowButton(c, row, 0, stringOf(entry, "id", key));
    });
}

void EventsWindow::drawChestSection(const Json& d, const Json* items) {
    if (!has(d, "shortWithChest")) {
        show(newEventShortWithChestObj, false);
        return;
    }
    const Language lang = controller().currentLanguage();
    show(newEventShortWithChestObj, true);
    setText(
        newSeasonPanelInfo1,
        game::byLanguage(lang, "Complete 3 tasks to open a chest with random resources or items.",
                         "Выполните 3 задания, чтобы открыть сундук со случайным ресурсом или "
                         "предметом."));
    setText(newSeasonChestTitle, game::byLanguage(lang, "Lootbox", "Сундук"));
    if (GameObject* list = newEventShortWithChestList.get()) {
        controller().engine().destroyChildren(*list);
        forEachEntry(items, "season chest task",
                     [&](const Json& entry) { drawChestTask(*list, entry); });
    }

    const std::optional<float> c = numberOf(d, "c", kWhere), m = numberOf(d, "m", kWhere);
    // Both numbers are needed: with a missing "m" taken as 0, even a count of 0 would pass the
    // test below and show the chest as ready.
    if (!c || !m) {
        log::warning("[events] the chest section lacks \"c\" or \"m\": the chest stays as it was");
        return;
    }
    // "c" 2 and "m" 3 give a bar of 112 out of 168, the text "2/3" and no open sign; 3 and 3 fill
    // the bar and show the sign.
    setBar(lvlBarDailyChestProgressBar, barWidth(*c, *m, kChestBarWidth), kChestBarHeight);
    const int ci = truncToInt32(*c), mi = truncToInt32(*m);
    setText(lvlBarDailyChestProgressBarTitle, fraction(ci, mi));
    if (ci >= mi) {
        show(dailyChestOpenObj, true);
        setText(dailyChestOpenText, game::byLanguage(lang, "Open", "Открыть"));
    } else {
        show(dailyChestOpenObj, false);
    }
}

void EventsWindow::drawChestTask(GameObject& list, const Json& entry) {
    game::TestSocketIO& c = controller();
    const Language lang = c.currentLanguage();
    constexpr std::string_view where = "season chest task";
    // A done task gives way to a wait: its row shows only the caption and a countdown from
    // "timer", and its description, reward and progress are not read.
    if (stringOf(entry, "status", where) == "done") {
        GameObject* row = newRow(c.engine(), kNoTaskRowTemplate, list);
        if (!row) return;
        setText(
            handleAt(row, {0}),
            game::byLanguage(lang, "A new task will appear in:", "Новое задание появится через:"));
        armCountdown(childAt(row, {1}), wholeOf(entry, "timer", where));
        return;
    }
    GameObject* row = newRow(c.engine(), kTaskRowTemplate, list);
    if (!row) return;
    setText(handleAt(row, {1}), withLineBreaks(stringOf(entry, "desc", where)));
    // The path runs through the rewards panel and its first holder to the slot; a missing reward
    // leaves the slot empty.
    drawReward(c, childAt(row, {2, 0, 0}), getObject(entry, "reward"), RewardKeys::Item, where);
    const Progress p = progressOf(entry, where);
    setText(handleAt(row, {3, 1, 1}), fraction(p.d, p.a));
    setBar(handleAt(row, {3, 1, 0}), barWidth(p.done, p.needed, kTaskBarWidth), kTaskBarHeight);
    GameObject* button = childAt(row, {3, 0});
    // Decided on the truncated numbers, like the count: 2 of 3 keeps the button hidden, 3 of 3
    // offers it.
    if (p.d < p.a) {
        if (button) show(button->handle(), false);
    } else {
        offerTask(c, *row, entry, "dailyCollect", where);
    }
}

void EventsWindow::drawLongTasks(const Json& d, const Json* items) {
    if (!has(d, "long")) {
        show(newEventLongObj, false);
        return;
    }
    show(newEventLongObj, true);
    GameObject* list = newEventLongList.get();
    if (!list) return;
    game::TestSocketIO& c = controller();
    constexpr std::string_view where = "season long task";
    c.engine().destroyChildren(*list);
    forEachEntry(items, where, [&](const Json& entry) {
        GameObject* row = newRow(c.engine(), kLongTaskRowTemplate, *list);
        if (!row) return;
        setText(handleAt(row, {1}), withLineBreaks(stringOf(entry, "desc", where)));
        if (const Json* rewards = listOf(entry, "rewards", where)) {
            int k = 0;
            for (const Json& r : *rewards) {
                // The row has three holders, at positions 0 to 2, so a fourth reward would have no
                // slot to go to.
                if (k == 3) {
                    log::warning(
                        "[events] a long task with more than three rewards: the rest are not "
                        "drawn");
                    break;
                }
                drawReward(c, childAt(row, {2, k++, 0}), &r, RewardKeys::Item, where);
            }
        }
        const Progress p = progressOf(entry, where);
        // A finished task reads as exactly full: 7 of 5 is written "5/5". The bar needs no such
        // step, as barWidth stops at full.
        setText(handleAt(row, {3, 1, 1}), p.d < p.a ? fraction(p.d, p.a) : fraction(p.a, p.a));
        setBar(handleAt(row, {3, 1, 0}), barWidth(p.done, p.needed, kTaskBarWidth), kTaskBarHeight);
        GameObject* button = childAt(row, {3, 0});
        if (p.d < p.a) {
            if (button) show(button->handle(), false);
        } else {
            offerTask(c, *row, entry, "recruitCollect", where);
        }
        const bool done = stringOf(entry, "status", where) == "done";
        show(handleAt(row, {4}), done);
        // Has to follow offerTask, which may just have shown the button: a done task can have the
        // numbers of a finished one but is no longer offered for collecting.
        if (done && button) show(button->handle(), false);
    });
}

void EventsWindow::drawTrack(const Json& d, const Json* items) {
    if (!has(d, "linear")) {
        show(newEventMonstersDailyObj, false);
        return;
    }
    show(newEventMonstersDailyObj, true);
    setText(newEventMonstersDailyDetails, withLineBreaks(stringOf(d, "desc", kWhere)));
    GameObject* list = newEventMonstersDailyList.get();
    if (!list) return;
    game::TestSocketIO& c = controller();
    constexpr std::string_view where = "season track step";
    c.engine().destroyChildren(*list);
    if (!has(d, "m")) log::warning("[events] the linear track lacks \"m\": no step is collectable");
    // An absent "m" reads as 0, which is below every step with a positive "a", so those get no
    // button.
    const int m = wholeOf(d, "m", kWhere);
    // Unlike the other sections, the track gets its collect task from the event.
    const std::string task = stringOf(d, "rewardTitle", kWhere);
    bool first = true;
    forEachEntry(items, where, [&](const Json& step) {
        // A dash goes before each step but the first, so 4 steps get 3 dashes. Entries that are no
        // objects never reach this point and so leave no stray dash.
        if (!first) newRow(c.engine(), kTrackDashTemplate, *list);
        first = false;
        GameObject* row = newRow(c.engine(), kTrackStepTemplate, *list);
        if (!row) return;
        const int a = wholeOf(step, "a", where);
        setText(handleAt(row, {2}), std::to_string(a));
        drawReward(c, childAt(row, {3, 0}), getObject(step, "reward"), RewardKeys::Item, where);
        GameObject* button = childAt(row, {4});
        const bool done = stringOf(step, "status", where) == "done";
        if (button) show(button->handle(), false);
        // With "m" 5 and steps at 3, 5 and 8, a done 3 gets the mark, an open 5 the button and 8
        // neither. Mark and button occupy the same place in the row, so the test on `done` keeps
        // them apart.
        if (m >= a && !done) offerCollect(c, button, step, task, where);
        show(handleAt(row, {5}), done);
    });
}

void EventsWindow::drawRenewal(const Json& d) {
    if (!has(d, "timer")) {
        show(newEventNewTasksTimerObj, false);
        return;
    }
    show(newEventNewTasksTimerObj, true);
    setText(newEventNewTasksTimerTitle,
            game::byLanguage(controller().currentLanguage(),
                             "New tasks will appear in:", "Задания обновятся через:"));
    // Armed again at each event that has a "timer", so the countdown follows the latest one.
    armCountdown(newEventNewTasksTimer.get(), wholeOf(d, "timer", kWhere));
}

}  // namespace rot::activities
