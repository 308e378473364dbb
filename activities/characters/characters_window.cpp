/*
 * Turns a "chars" event into a redrawn window: chars() closes what would overlap it, then hands
 * the JSON to drawList() or drawPage(), which write straight into the widget handles. No event
 * data is kept in members, so what a later click sends depends on the id and task that arm() left
 * on the button at the last draw. The Bindings hook has to run before the first event, because
 * run() is where the two panels that chars() hides are looked up. Numbers that can't be read
 * mostly fall back to 0, so a partial event still draws.
 */
#include "activities/characters/characters_window.h"

#include <initializer_list>
#include <string>

#include "activities/activity_views.h"
#include "activities/window_reads.h"
#include "game/components/button_with_id.h"
#include "game/dialogs/shared_dialogs.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"

namespace rot::activities {

namespace {

using game::byLanguage;
using game::show;

constexpr std::string_view kWhere = "[chars] chars";
// From this level the experience text gives way to "MAX."; the bar is still scaled from "exp".
constexpr int kMaxLevel = 10;

// Back and fill colours come in pairs, with the Zero pair for level 0. drawRow() and drawPage()
// both choose between them, so a new level state has to be handled in both.
constexpr Color kBarBack = Color::rgba8(68, 130, 61, 255);
constexpr Color kBarFill = Color::rgba8(98, 188, 89, 255);
constexpr Color kBarBackZero = Color::rgba8(106, 80, 63, 255);
constexpr Color kBarFillZero = Color::rgba8(154, 115, 90, 255);
constexpr Color kRewardAhead = Color::rgba8(255, 123, 123, 255);
constexpr Color kRewardReached = Color::rgba8(110, 207, 102, 255);

// Follows child indices downwards: {2, 0, 1} is child 2, then its child 0, then that one's child
// 1. Once a step finds nothing, the rest of the path is skipped and the result is an empty handle.
// The paths used below depend on the order of children in the rows and templates, so moving a
// child there means changing the path here.
ObjectHandle childAt(const ObjectHandle& o, std::initializer_list<int> path) {
    GameObject* g = o.get();
    for (int i : path) g = g ? g->child(i) : nullptr;
    return g ? g->handle() : ObjectHandle{};
}

// Puts the id and task on the button's buttonWithID component. A dead handle, or an object without
// that component, is passed over.
void arm(game::TestSocketIO& c, const ObjectHandle& button, int64_t id, const char* task) {
    GameObject* o = button.get();
    if (!o) return;
    if (auto* b = o->get<game::buttonWithID>()) b->setID(c, id, task, "", "", "");
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again: "a" to "aa" turns "aba" into "aabaa" and stops. The pattern must not be empty,
// since an empty one matches everywhere and the loop would not end.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

void CharactersWindow::bindEvents(game::EventBinder& b) {
    b.bind("chars", [this](const Json* d) { chars(d); });
}

// Acts on the Bindings hook alone. The handlers capture this window and the controller by
// reference, so both must outlive the buttons.
void CharactersWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    if (GameObject* canvas = c.objects().canvas.get()) {
        GameObject* inventory = canvas->findDeep("InventoryPanel");
        GameObject* contracts = canvas->findDeep("openContractPanel");
        inventoryPanel_ = inventory ? inventory->handle() : ObjectHandle{};
        contractPanel_ = contracts ? contracts->handle() : ObjectHandle{};
    }
    game::moveInto(openerHolder_, c.dialogs().objects().menuPanel);
    // The click only asks for data; the window appears when the event reaches chars().
    game::onClick(openCharButton, c.withClickSound([&c] { c.callTask("chars"); }));
    game::onClick(newCharsClose, c.withClickSound([this] { show(newCharsObj, false); }));
    game::onClick(openContracts2, c.withClickSound([this, &c] {
        show(newCharsObj, false);
        show(contractPanel_, true);
        c.dialogs().closeMenu();
    }));
}

// The payload is checked before anything is hidden, so a malformed event leaves the screen as it
// was. The presence of "l" alone picks the mode; whether it really is a list is checked later, in
// drawList().
void CharactersWindow::chars(const Json* data) {
    if (!data) return;
    if (!isObjectOrLog(*data, "the event", kWhere)) return;
    controller().dialogs().closeMenu();
    show(inventoryPanel_, false);
    show(contractPanel_, false);
    show(newCharsObj, true);
    if (has(*data, "l"))
        drawList(*data);
    else
        drawPage(*data);
}

// Switches to list mode first, then updates the rows named in the event. Rows are not cleared, so
// a character missing from "l" keeps its earlier texts and colours.
void CharactersWindow::drawList(const Json& d) {
    for (const ObjectHandle& p : listParts) show(p, true);
    for (const ObjectHandle& p : pageParts) show(p, false);
    show(charDescription, false);
    const Json* list = listIn(d, "l", kWhere);
    if (!list) return;
    for (const Json& entry : *list)
        if (isObjectOrLog(entry, "a list entry", kWhere)) drawRow(entry);
}

void CharactersWindow::drawRow(const Json& e) {
    const std::optional<int> id = wholeIn(e, "id", kWhere);
    // The id must pass charRow() before it becomes an index: cast to size_t, a negative id would
    // turn into a huge one.
    if (!id || !game::charRow(*id)) {
        log::warningWith(
            [&] { return std::string(kWhere) + ": no row for " + previewJson(e, 80); });
        return;
    }
    const ObjectHandle& row = rows[static_cast<size_t>(*id)];
    const int level = wholeIn(e, "lvl", kWhere).value_or(0);
    const float exp = floatIn(e, "exp", kWhere).value_or(0);
    game::setText(childAt(row, {1}), textIn(e, "name", kWhere));
    game::setText(childAt(row, {2, 1, 0}), std::to_string(level));
    arm(controller(), row, *id, "openChar");
    const ObjectHandle bar = childAt(row, {2, 0});
    const ObjectHandle fill = childAt(row, {2, 0, 0});
    game::setColor(bar, level != 0 ? kBarBack : kBarBackZero);
    game::setColor(fill, level != 0 ? kBarFill : kBarFillZero);
    // An "exp" of 5 gives 5 / 20 = 0.25 of the bar, next to the text "5 / 20".
    setFillScale(fill, exp / kExpPerLevel);
    game::setText(childAt(row, {2, 0, 1}),
                  level >= kMaxLevel ? "MAX." : wholeText(e, "exp", kWhere) + " / 20");
}

// The same widgets serve every character, so each optional part is hidden first and then shown
// only if this event calls for it. Without the hiding, the previous character's state would stay
// visible.
void CharactersWindow::drawPage(const Json& d) {
    for (const ObjectHandle& p : listParts) show(p, false);
    for (const ObjectHandle& p : pageParts) show(p, true);
    show(charDescription, true);
    game::setText(charDescriptionText, replaceAll(textIn(d, "desc", kWhere), "<br>", "\r\n"));

    show(newCharsActivatedObj, false);
    show(newCharsActivateButtonObj, false);
    show(newCharsLvlZeroObj, false);
    // There is no character to name here, so the id is 0; the task is the one the opener button
    // uses.
    arm(controller(), newCharsBack, 0, "chars");

    const game::Language l = controller().currentLanguage();
    const std::optional<int> id = wholeIn(d, "id", kWhere);
    const int level = wholeIn(d, "lvl", kWhere).value_or(0);
    game::setText(newCharsCharName, textIn(d, "name", kWhere));
    game::setText(newCharsLevelValue, byLanguage(l, "LEVEL ", "УРОВЕНЬ ") + std::to_string(level));

    show(newCharsDailyTaskObj, false);
    show(newCharsNoDailyTaskObj, false);
    show(newCharsNoDailyTask0Lvl, false);
    show(newCharsDailyTaskTimerObj, false);
    // A missing "lvl" counts as 0 and takes the else branch, where "task" and "sk" are not read.
    if (level != 0) {
        game::setColor(newCharsLvlBar, kBarBack);
        game::setColor(newCharsLvlBarInside, kBarFill);
        if (const Json* task = objectIn(d, "task", kWhere)) drawDailyTask(*task);
        if (const std::optional<int> sk = wholeIn(d, "sk", kWhere)) {
            // With "sk" 3, the page of id 3 shows the activated mark and the page of id 5 shows
            // the button. Without "sk" both stay hidden.
            const bool selected = id && *sk == *id;
            show(newCharsActivatedObj, selected);
            show(newCharsActivateButtonObj, !selected);
        }
    } else {
        show(newCharsNoDailyTaskObj, true);
        show(newCharsLvlZeroObj, true);
        show(newCharsNoDailyTask0Lvl, true);
        game::setColor(newCharsLvlBar, kBarBackZero);
        game::setColor(newCharsLvlBarInside, kBarFillZero);
    }

    setFillScale(newCharsLvlBarInside, floatIn(d, "exp", kWhere).value_or(0) / kExpPerLevel);
    // Only exactly the top level reads "MAX." here; the list says it from the top level on.
    game::setText(newCharsLvlBarValue,
                  level == kMaxLevel ? "MAX." : wholeText(d, "exp", kWhere) + " / 20");

    // Hiding covers the two extra pictures as well, so at most one picture is visible afterwards,
    // and none if the id is not a known character.
    for (const ObjectHandle& p : bigPictures) show(p, false);
    if (id && game::charRow(*id)) {
        show(bigPictures[static_cast<size_t>(*id)], true);
        if (const std::optional<game::Rgba8> card = game::cardColour(*id))
            game::setColor(newCharsGlowChar, card->color());
    } else {
        log::warningWith([&] { return std::string(kWhere) + ": the page names no character"; });
    }
    // Armed on each page, even without a readable id: -1 then replaces the id left by the previous
    // character.
    arm(controller(), newCharsActivateButtonWithID, id.value_or(-1), "selectChar");
    drawBonuses(d);
    drawLevelRewards(d, level);
}

// Expects drawPage() to have hidden the daily task widgets, as it only shows the ones it needs.
// "t" is the number of seconds to wait: 0 or a missing value shows the task, while 3600 shows the
// timer instead.
void CharactersWindow::drawDailyTask(const Json& task) {
    const int t = wholeIn(task, "t", kWhere).value_or(0);
    if (t < 1) {
        show(newCharsDailyTaskObj, true);
        game::setText(newCharsDailyTaskTitle, textIn(task, "title", kWhere));
        game::setText(newCharsDailyTaskReward, textIn(task, "reward", kWhere));
        game::setText(newCharsDailyTaskValue,
                      wholeText(task, "a", kWhere) + " / " + wholeText(task, "n", kWhere));
        // A goal of 0 draws an empty bar.
        setFillScale(newCharsDailyTaskBar, barFraction(floatIn(task, "a", kWhere).value_or(0),
                                                       floatIn(task, "n", kWhere).value_or(0)));
    } else {
        show(newCharsNoDailyTaskObj, true);
        show(newCharsDailyTaskTimerObj, true);
        if (game::timeToText* timer = newCharsDailyTaskTimer.get())
            timer->setSecondsLeft(t, false, true, false, "");
    }
}

void CharactersWindow::drawBonuses(const Json& d) {
    clearChildren(newCharsBonusesContent);
    // Counts rows really made, not list entries, so the title stays hidden when the list is
    // missing, empty or holds nothing usable.
    int drawn = 0;
    const Json* list = listIn(d, "b", kWhere);
    GameObject* content = newCharsBonusesContent.get();
    if (list && content)
        for (const Json& b : *list) {
            if (!isObjectOrLog(b, "a bonus", kWhere)) continue;
            GameObject* row = content->engine().instantiate(kBonusRowTemplate, content);
            if (!row) continue;
            const std::string n = textIn(b, "n", kWhere);
            // With "pre" "+", "v" 5, "post" "%" and "n" "damage" the row reads "+5% damage"; with
            // "no" present it reads just "damage".
            game::setText(row->handle(), has(b, "no") ? n
                                                      : textIn(b, "pre", kWhere) +
                                                            wholeText(b, "v", kWhere) +
                                                            textIn(b, "post", kWhere) + " " + n);
            ++drawn;
        }
    show(newCharsBonusesTitleObj, drawn > 0);
    show(newCharsBonusesContent, drawn > 0);
}

void CharactersWindow::drawLevelRewards(const Json& d, int level) {
    // Cleared before the early return, so a page without "s" shows no rewards rather than those of
    // the character before.
    clearChildren(newCharsLvlsContent);
    const Json* list = listIn(d, "s", kWhere);
    GameObject* content = newCharsLvlsContent.get();
    if (!list || !content) return;
    const game::Language l = controller().currentLanguage();
    for (const Json& s : *list) {
        if (!isObjectOrLog(s, "a level reward", kWhere)) continue;
        GameObject* row = content->engine().instantiate(kLevelRowTemplate, content);
        if (!row) continue;
        const ObjectHandle r = row->handle();
        const std::optional<int> at = wholeIn(s, "l", kWhere);
        // At level 4 the rewards of levels 1 to 4 get the reached colour and level 5 the ahead
        // colour. An entry without a readable "l" is painted as reached.
        const Color paint = at && level < *at ? kRewardAhead : kRewardReached;
        // Child {3, 1}, the description, is not in this list and so keeps the template's colour.
        for (const ObjectHandle& part :
             {childAt(r, {0}), childAt(r, {1}), childAt(r, {2}), childAt(r, {3, 0})})
            game::setColor(part, paint);
        game::setText(childAt(r, {2}),
                      byLanguage(l, "LEVEL ", "УРОВЕНЬ ") + wholeText(s, "l", kWhere));
        game::setText(childAt(r, {3, 0}), textIn(s, "n", kWhere));
        game::setText(childAt(r, {3, 1}), textIn(s, "d", kWhere));
    }
}

}  // namespace rot::activities
