/*
 * Draws what a "clanData" event brings: the list of clans to join when it holds "newClans",
 * otherwise the page of one clan. The page is drawn from top to bottom and stops at the first
 * required key that is missing, so the order of the blocks decides how much is refreshed. The
 * tasks, the level bar and the leader's controls are parts of that pass. In the other direction,
 * the module sends the description and the three alliance switches, reading them from the same
 * input and sliders that the page filled.
 */
#include "social/clan/clan_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/components/button_with_id.h"
#include "game/components/clan_sign.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/name_entry.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace rot::social::clan {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;

namespace {

constexpr float kTaskBarWidth = 82;
constexpr float kTaskBarHeight = 22;

// A key the server always sends: when it is missing or of another type the page stops drawing
// there, keeping what it drew before.
void missing(std::string_view key) {
    log::warningWith([&] {
        return "[clan] clanData: required \"" + std::string(key) +
               "\" is missing or not of its type; the page keeps the rest as it was";
    });
}
template <class T>
std::optional<T> required(std::optional<T> value, std::string_view key) {
    // Hands the value through unchanged. The caller still has to test it and return; this only
    // makes sure that the log names the key.
    if (!value) missing(key);
    return value;
}

// An optional number: 0 when absent, and a log line when it is something else.
int wholeOr0(const Json& obj, std::string_view key) {
    if (std::optional<int32_t> v = getInt(obj, key)) return *v;
    if (has(obj, key))
        log::warningWith([&] {
            return "[clan] \"" + std::string(key) +
                   "\" is not a number: " + previewJson(obj[std::string(key)], 80);
        });
    return 0;
}

// Gives null both when the handle leads to no object and when the object lacks the component, so
// one check covers both.
template <class T>
T* componentOf(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o ? o->get<T>() : nullptr;
}

GameObject* childOf(GameObject* o, int k) {
    return o ? o->child(k) : nullptr;
}
ObjectHandle handleOf(GameObject* o) {
    return o ? o->handle() : ObjectHandle();
}

// These codes come with the task. An unknown one gives an empty name, and the task then shows only
// the verb and the amount.
std::string killTarget(std::string_view i, Language l) {
    if (i == "boss") return byLanguage(l, "Bloodsuckers", "Кровососов");
    if (i == "b") return byLanguage(l, "Angry Bears", "Злобных Медведей");
    if (i == "w") return byLanguage(l, "wolves", "волков");
    if (i == "z") return byLanguage(l, "zombies", "зомби");
    if (i == "dz") return byLanguage(l, "dark zombies", "тёмных зомби");
    if (i == "p") return byLanguage(l, "survivors", "выживших");
    return "";
}

std::string activity(std::string_view i, Language l) {
    if (i == "f") return byLanguage(l, "Catch any fish", "Поймать любую рыбу");
    if (i == "h") return byLanguage(l, "Harvest any plant", "Собрать любой урожай");
    return "";
}

}  // namespace

// The experience a level needs. Level 1 needs exactly 1000, and each further level multiplies that
// by exp(1 / 1.442), about 2.0007, so level 2 needs about 2000.7 and level 3 about 4002.7.
float levelNeed(int level) {
    // Widened before the subtraction, so that the lowest int cannot overflow.
    const float steps = static_cast<float>(static_cast<int64_t>(level) - 1);
    return 1000.0f * std::exp(steps / 1.442f);
}

// The amount stands in a different place for each kind: "kill" with "z" and 20 gives "Kill 20
// zombies", "do" with "f" and 5 gives "Catch any fish 5 times". Another kind gives an empty text.
std::string taskText(const Json& task, Language l) {
    const std::string t = getString(task, "t").value_or("");
    const std::string i = getString(task, "i").value_or("");
    const std::string a = std::to_string(wholeOr0(task, "a"));
    if (t == "kill") return byLanguage(l, "Kill ", "Уничтожить ") + a + " " + killTarget(i, l);
    if (t == "do") return activity(i, l) + " " + a + byLanguage(l, " times", " раз");
    return "";
}

void ClanPage::bindEvents(game::EventBinder& b) {
    b.bind("clanData", [this](const Json* d) { clanData(d); });
    // These run after the player has accepted a dialog of the given type, not on the first click.
    b.confirm("saveDescription", [this](const game::ConfirmAction&) { saveDescription(); });
    b.confirm("addMoneyToClan",
              [this](const game::ConfirmAction&) { controller().callTask("addMoneyToClan500"); });
}

void ClanPage::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    placeViews();
    bindButtons();
}

// The answer arrives as an event of the same name and is drawn by clanData.
void ClanPage::getClanData() {
    controller().emit("clanData", Json::object());
}

// Any page name other than "menu" hides the menu.
void ClanPage::ClanMenuOpen(std::string_view page) {
    show(ClanMenu, page == "menu");
}

void ClanPage::clanData(const Json* d) {
    if (!d) return;
    if (!d->is_object()) {
        log::warningWith(
            [&] { return "[clan] clanData is not an object: " + previewJson(*d, 80); });
        return;
    }
    // The member list lies over the clan page, so it is closed before either view is drawn.
    show(controller().dialogs().objects().clanMembersPanel, false);
    // The presence of the key alone picks the view; whether it really is a list is checked in
    // drawClanList.
    if (has(*d, "newClans"))
        drawClanList(*d);
    else
        drawClanPage(*d);
}

void ClanPage::drawClanList(const Json& d) {
    game::TestSocketIO& c = controller();
    c.dialogs().activateNewInterfacePage("newClans");
    GameObject* content = recentClansContent.get();
    if (!content) return;
    Engine& e = content->engine();
    // The rows are removed before the type check, so a "newClans" of another type leaves an empty
    // list rather than clans from an earlier event.
    e.destroyChildren(*content);
    const Json* list = getArray(d, "newClans");
    if (!list) {
        log::warningWith([&] {
            return "[clan] clanData: \"newClans\" is not a list: " + previewJson(d["newClans"], 80);
        });
        return;
    }
    const Language l = c.currentLanguage();
    for (const Json& entry : *list) {
        const std::optional<int64_t> id = getId(entry, "id");
        // Checked before the row is created: the join button needs the id, and skipping here
        // leaves no half-filled row behind.
        if (!id) continue;
        GameObject* row = e.instantiate("recentClansPrefab", content);
        // childOf accepts a null row, so this one check also covers a failed instantiation and
        // makes `row` usable below.
        GameObject* block = childOf(row, 0);
        if (!block) continue;
        const int level = wholeOr0(entry, "r");
        const int online = wholeOr0(entry, "o");
        game::setColorToGuildSign(handleOf(block->child(0)), level);
        setText(handleOf(block->child(1)), getString(entry, "n").value_or(""));
        setText(handleOf(block->child(2)), std::to_string(level));
        // With nobody online the label is cleared instead of showing a zero.
        setText(handleOf(block->child(3)), online < 1
                                               ? std::string()
                                               : byLanguage(l, "Players online", "Игроков сети") +
                                                     std::string(": ") + std::to_string(online));
        if (GameObject* join = row->child(1)) {
            setText(handleOf(join->child(0)), byLanguage(l, "Join", "Вступить"));
            if (auto* button = join->get<game::buttonWithID>())
                button->setID(c, *id, "joinClan", "", "", "");
        }
    }
}

void ClanPage::drawClanPage(const Json& d) {
    game::TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    const bool en = l == Language::English;
    // The menu and the other interface panel are closed before the clan page is shown and brought
    // to the front. This happens before any key is read, so the page opens even when the data
    // turns out to be incomplete.
    c.dialogs().closeMenu();
    show(c.dialogs().objects().newInterfacePanel, false);
    show(ClanPanel, true);
    // In front of the panels opened before it.
    if (GameObject* panel = ClanPanel.get()) panel->setAsLastSibling();
    ClanMenuOpen("menu");

    // From here on, each failed required key ends the method. What stands above it is already
    // updated, and what stands below keeps its earlier content.
    const std::optional<std::string> name = required(getString(d, "name"), "name");
    if (!name) return;
    setText(ClanName, *name);
    const Json* objs = getObject(d, "objs");
    if (!objs) return missing("objs");
    const std::optional<int32_t> balance = required(getInt(*objs, "m"), "objs.m");
    if (!balance) return;
    setText(cwLeaderBalance, std::to_string(*balance));

    // Hidden first and shown again only for a positive "newL", so a block left from an earlier
    // event does not stay when no change of leader is pending.
    show(newLObj, false);
    const std::optional<int32_t> newL = required(getInt(d, "newL"), "newL");
    if (!newL) return;
    if (*newL > 0) {
        if (const Json* next = getObject(*objs, "newL"))
            setText(newLText, byLanguage(l, "The next clan leader:\n", "Будущий лидер клана:\n") +
                                  getString(*next, "n").value_or(""));
        show(newLObj, true);
        // "newL" is the number of seconds handed to the timer, while the key of the same name
        // inside "objs" holds the next leader's data.
        if (auto* timer = componentOf<game::timeToText>(newLTime))
            timer->setSecondsLeft(*newL, false, true, true, "");
    }

    if (en) {
        setText(ClanMenuOpenRatingText, "Rating");
        setText(ClanMenuOpenAdviseText, "Tips");
        setText(ClanMenuOpenAlianceText, "Alliance");
    }

    // Each number is read only if the one before it was found, so only the first missing key is
    // logged, and the statistics are written with all three or not at all.
    const std::optional<int32_t> raided = required(getInt(d, "raided"), "raided");
    const std::optional<int32_t> pvp = raided ? required(getInt(d, "pvp"), "pvp") : std::nullopt;
    const std::optional<int32_t> pve = pvp ? required(getInt(d, "pve"), "pve") : std::nullopt;
    if (!pve) return;
    std::string stats = en ? "Active camps: " + std::to_string(*raided) +
                                 "\nPlayers killed: " + std::to_string(*pvp) +
                                 "\nMonsters killed: " + std::to_string(*pve) +
                                 "\nActive members for the last 24 hours: "
                           : "Активных баз: " + std::to_string(*raided) +
                                 "\nУбито выживших: " + std::to_string(*pvp) +
                                 "\nУбито мутантов: " + std::to_string(*pve) +
                                 "\nАктивных участников за последние 24 часа: ";
    if (has(*objs, "mems")) stats += std::to_string(wholeOr0(*objs, "mems"));
    setText(ClanStats, std::move(stats));

    // Only the presence of "mMax" counts; its value is not read.
    const bool limited = has(*objs, "mMax");
    show(clanQuestsMaxActiveObj, limited);
    if (limited)
        setText(clanQuestsMaxActiveText,
                byLanguage(l,
                           "You cannot participate in this clan's tasks.\n\nOnly 30 active clan "
                           "members can participate in tasks.\n\nAn active clan member is someone "
                           "who has participated in the progress of the clan's tasks at least once "
                           "in the last 24 hours.",
                           "Вы не можете выполнять задания этого клана.\n\nТолько 30 активных "
                           "выживающих в клане могут участвовать в выполнении заданий.\n\nАктивным "
                           "выживающим считается тот, кто поучаствовал в прогрессе выполнения "
                           "заданий клана хотя бы 1 раз за последние 24 часа."));

    // Optional: without the key the region text stays as it was, and the drawing goes on in either
    // case.
    if (has(*objs, "r")) {
        if (std::optional<std::string> region = getString(*objs, "r"))
            setText(newClanRegionText, byLanguage(l, "Region: ", "Регион: ") + *region);
        else
            log::warningWith([&] {
                return "[clan] clanData: \"objs.r\" is not a text: " +
                       previewJson((*objs)["r"], 80);
            });
    }

    const std::optional<int64_t> leaderId = required(getId(d, "l"), "l");
    if (!leaderId) return;
    const std::optional<int32_t> access = required(getInt(d, "o"), "o");
    if (!access) return;
    // This one comparison decides which controls are shown below and, at the end, the promote
    // flag.
    const bool leader = c.mode.playerID == *leaderId;
    const bool open = *access == 1;
    for (const ObjectHandle* block : {&openClanObj, &newLCancelObj, &newClanSetRegion})
        show(*block, leader);
    if (leader)
        setText(openClanText, open ? byLanguage(l, "Close access", "Закрыть доступ")
                                   : byLanguage(l, "Open access", "Открыть доступ"));
    show(openedClan, open);
    if (open)
        setText(openedClanText, byLanguage(l, "Other survivors are free to join this clan.",
                                           "В этот клан могут свободно вступать другие выжившие."));

    // A missing task list is not an error here; the tasks drawn earlier then stay.
    if (const Json* tasks = getArray(*objs, "q")) drawTasks(*tasks);

    const std::optional<int32_t> level = required(getInt(d, "lvl"), "lvl");
    if (!level) return;
    // Set before "nexp" is read, so the emblem follows the new level even if the experience is
    // missing.
    game::setColorToGuildSign(clanGuildEmblem, *level);
    const std::optional<float> exp = required(getFloat(d, "nexp"), "nexp");
    if (!exp) return;
    drawLevel(*level, *exp);

    const std::optional<std::string> description = required(getString(d, "d"), "d");
    if (!description) return;
    if (auto* field = componentOf<ui::InputField>(ClanDescription)) field->setText(*description);

    for (const ObjectHandle* o : {&ClanMenuOpenAlianceObj, &cWRadioObj, &cwLeaderObj})
        show(*o, leader);
    // The alliance keys are read, and therefore required, only for the leader; for other players
    // their absence does not stop the drawing.
    if (leader) {
        // The order ties the sliders to the keys: "a0" fills slider1, "a1" slider2 and "a2"
        // slider3.
        const std::pair<const ObjectHandle*, const ObjectHandle*> switches[] = {
            {&slider1, &AllianceSlider1},
            {&slider2, &AllianceSlider2},
            {&slider3, &AllianceSlider3}};
        const char* keys[] = {"a0", "a1", "a2"};
        for (int k = 0; k < 3; ++k) {
            const std::optional<int32_t> v = required(getInt(d, keys[k]), keys[k]);
            if (!v) return;
            auto* slider = componentOf<ui::Slider>(*switches[k].first);
            if (!slider) continue;
            slider->setValue(static_cast<float>(*v), false);
            // The label takes its number from the slider after the value was set, so it shows what
            // the slider holds.
            setText(*switches[k].second, formatFloatShortest(slider->value()));
        }
        if (en) {
            setText(
                AllianceText1,
                "Adjust the 3 switches. Other clans with the same settings will be your allies.");
            setText(AllianceText2, "Leave it at 0-0-0 to NOT be in a union relationship.");
            setText(AllianceSaveText, "Save");
        }
    }
    // Reached only when every required key was read; after an early return the flag keeps its
    // former value.
    c.rows.canPromote = leader;
}

void ClanPage::drawTasks(const Json& tasks) {
    GameObject* list = clansQuestsList.get();
    if (!list) return;
    game::TestSocketIO& c = controller();
    Engine& e = list->engine();
    e.destroyChildren(*list);
    const Language l = c.currentLanguage();
    for (const Json& task : tasks) {
        GameObject* row = e.instantiate("clansQuestsPrefab", list);
        // The code below uses children 0 to 4 without further checks, so a row with fewer is left
        // as the template made it.
        if (!row || row->childCount() < 5) continue;
        setText(row->child(0)->handle(), taskText(task, l));
        const Json* reward = getObject(task, "r");
        const std::optional<std::string> type = reward ? getString(*reward, "t") : std::nullopt;
        GameObject* rewardBlock = row->child(1);
        // A reward without a type hides the whole reward block, and the item calls are skipped.
        rewardBlock->setActive(type.has_value());
        if (type) {
            game::showItemOnly(c, rewardBlock->child(0), game::ItemRecord::only("empty", -1));
            game::ItemRecord record = game::ItemRecord::only(*type, -1);
            record.a = wholeOr0(*reward, "a");
            game::showItemOnly(c, rewardBlock->child(0), record);
        }
        GameObject* progress = row->child(2);
        setText(handleOf(progress->child(1)),
                std::to_string(wholeOr0(task, "d")) + "/" + std::to_string(wholeOr0(task, "a")));
        // Read again as floats so that the division is not a whole-number one; the label above
        // shows whole numbers.
        const float done = getFloat(task, "d").value_or(0);
        const float goal = getFloat(task, "a").value_or(0);
        // Nothing to do and nothing done (0/0) draws an empty bar; a negative share draws none.
        float share = std::min(done / goal, 1.0f);
        // Written as a negated test because 0/0 gives NaN, for which every ordered comparison is
        // false: `share <= 0` would let it through. Progress against a goal of 0, such as 5/0, is
        // infinite and was already capped to a full bar.
        if (!(share > 0)) share = 0;
        // The width is cut to whole units: 7 of 20 gives 0.35 * 82 = 28.7, drawn as 28.
        if (GameObject* bar = progress->child(0))
            bar->rect().sizeDelta = {static_cast<float>(static_cast<int>(kTaskBarWidth * share)),
                                     kTaskBarHeight};
        // A task with "g" equal to 1 gets its fourth child switched on and keeps its place; the
        // others move to the front, so they stand above it, the later ones first.
        if (wholeOr0(task, "g") == 1)
            row->child(3)->setActive(true);
        else
            row->setAsFirstSibling();
        GameObject* timerLabel = childOf(row->child(4), 0);
        if (auto* timer = timerLabel ? timerLabel->get<game::timeToText>() : nullptr)
            timer->setSecondsLeft(wholeOr0(task, "tu"), false, true, false, "");
    }
}

// Draws the bar as a horizontal scale and the numbers beside it. Level 2 with 500 experience gives
// 500 / 2000.7, a scale of about 0.25, and the text "500/2000", since both numbers are cut, not
// rounded.
void ClanPage::drawLevel(int level, float exp) {
    const float need = levelNeed(level);
    float scale = exp / need;
    // A far negative level makes the need underflow to 0, and the division then gives infinity or
    // NaN. Neither may reach the transform, so the bar is drawn with scale 0.
    if (!std::isfinite(scale)) {
        log::warningWith([&] {
            return "[clan] clanData: level " + std::to_string(level) + " with " +
                   formatFloatShortest(exp) + " experience gives no bar; drawn empty";
        });
        scale = 0;
    }
    if (GameObject* line = clanLvlLine.get()) line->transform().localScale.x = scale;
    setText(clanLvlText,
            std::to_string(truncToInt32(exp)) + "/" + std::to_string(truncToInt32(need)));
    setText(clanLevelText, std::to_string(level));
}

// The three pages share one window, so all are hidden before the chosen one is shown. An unknown
// name leaves them hidden and the title unchanged.
void ClanPage::clanWindowOpen(std::string_view page) {
    show(clanWindowPanel, true);
    for (const ObjectHandle* p : {&clanWindowRadio, &clanWindowStatus, &cwLeaderPanel})
        show(*p, false);
    const Language l = controller().currentLanguage();
    const ObjectHandle* shown = nullptr;
    const char* title = nullptr;
    if (page == "radio") {
        shown = &clanWindowRadio;
        title = byLanguage(l, "Alliance", "Альянс");
    } else if (page == "status") {
        shown = &clanWindowStatus;
        title = byLanguage(l, "Statistics", "Статистика");
    } else if (page == "leader") {
        shown = &cwLeaderPanel;
        title = byLanguage(l, "Clan balance", "Баланс клана");
    }
    if (!shown) return;
    show(*shown, true);
    setText(clanWindowTitle, title);
}

// Sends the switches as "s1" to "s3", although the page receives them as "a0" to "a2"; both
// numberings run over the same sliders in the same order. A slider that cannot be found is sent as
// 0, so the body has all three keys.
void ClanPage::setAlliance() {
    Json body = Json::object();
    const std::pair<const char*, const ObjectHandle*> switches[] = {
        {"s1", &slider1}, {"s2", &slider2}, {"s3", &slider3}};
    for (const auto& [key, slider] : switches) {
        const auto* s = componentOf<ui::Slider>(*slider);
        // The en-US decimal text, read back as the number it writes.
        body[key] = parseJson(formatFloatShortest(s ? s->value() : 0)).value_or(Json(0));
    }
    controller().emit("setAlliance", body);
}

// Runs once the "saveDescription" dialog is accepted and reads the input at that moment, so the
// text need not travel through the dialog. Without the input an empty description is sent.
void ClanPage::saveDescription() {
    const auto* field = componentOf<ui::InputField>(ClanDescription);
    controller().emit("saveDescription",
                      Json{{"description", field ? field->text() : std::string()}});
}

}  // namespace rot::social::clan
