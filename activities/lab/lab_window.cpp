/*
 * Fills the laboratory window and the squad picker from server events, sends the buttons' tasks
 * and steps the closing fade. lab() writes the texts and timers, then hands the squad to
 * drawSquad() and the enemies to drawEnemies(); squad() shows and arms the picker's character
 * buttons. Arming gives a button its task and id, so a redraw also decides what the next click
 * sends. labClose() merely sets fadeOutWhere, and fadeStep() carries the fade on from there, one
 * step for each LabFade hook.
 */
#include "activities/lab/lab_window.h"

#include <string>

#include "activities/window_reads.h"
#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using game::byLanguage;
using game::show;

constexpr std::string_view kLab = "[lab] lab";
constexpr std::string_view kSquad = "[lab] squad";
// fadeStep() tests for exactly 255 and exactly 0, so both steps must divide 255: 255 / 5 = 51
// steps up, 255 / 3 = 85 down.
constexpr uint8_t kFadeUp = 5, kFadeDown = 3;
// The pause counts from 0 to 100 in 20 steps of 5, and the step after them starts the way down.
constexpr int kPauseStep = 5, kPauseEnd = 100;
// The one character whose model stands unmirrored.
constexpr int64_t kUnmirrored = 7;

struct EnemyKind {
    std::string_view kind, prefab;
};
constexpr EnemyKind kEnemies[] = {{"z", "enemyPrefabZombie"},
                                  {"s", "enemyPrefabSpirit"},
                                  {"w", "enemyPrefabWolf"},
                                  {"d", "enemyPrefabDdog"},
                                  {"b", "enemyPrefabBear"}};

void arm(game::TestSocketIO& c, const ObjectHandle& button, int64_t id, const char* task) {
    GameObject* o = button.get();
    if (!o) return;
    if (auto* b = o->get<game::buttonWithID>()) b->setID(c, id, task, "", "", "");
}

// Switches the Image component, not the object, so the button stays active without its picture.
void setImageEnabled(const ObjectHandle& button, bool on) {
    GameObject* o = button.get();
    if (ui::Image* image = o ? o->get<ui::Image>() : nullptr) image->setEnabled(on);
}

// Without a whole number under the key the timer is left in the state it had.
void armTimer(const Handle<game::timeToText>& timer, const Json& d, std::string_view key) {
    if (game::timeToText* t = timer.get())
        if (const std::optional<int> s = wholeIn(d, key, kLab))
            t->setSecondsLeft(*s, false, true, false, "");
}

}  // namespace

LabWindow::LabWindow(game::TestSocketIO& controller) : GameModule(controller) {}

void LabWindow::bindEvents(game::EventBinder& b) {
    b.bind("lab", [this](const Json* d) { lab(d); });
    b.bind("squad", [this](const Json* d) { squad(d); });
    b.bind("labClose", [this](const Json* d) { labClose(d); });
}

// dt is not used: the fade moves by a fixed amount per hook, so its length in seconds depends on
// how often the hook runs.
void LabWindow::run(game::Hook hook, float) {
    if (hook == game::Hook::Bindings) bindButtons();
    if (hook == game::Hook::LabFade) fadeStep();
}

void LabWindow::bindButtons() {
    game::TestSocketIO& c = controller();
    // The entry button lies over the HUD's laboratory icon, which the snapshot's "pL" shows.
    if (GameObject* canvas = c.objects().canvas.get())
        if (GameObject* icon = canvas->findDeep("pumpOpenLabObj")) {
            pumpOpenLabObj = icon->handle();
            pumpOpenLab =
                ui::imageButton(*icon, "pumpOpenLab", "", ui::fill(), game::palette::kClear)
                    .gameObject()
                    .handle();
        }
    game::onClick(pumpOpenLab, c.withClickSound([&c] { c.callTask("openLab"); }));
    game::onClick(underLabStartBattle, c.withClickSound([&c] { c.callTask("startLab"); }));
    game::onClick(underLabClose, c.withClickSound([this] { show(underLabPanel, false); }));
    game::onClick(squadSelectClose,
                  c.withClickSound([&c] { show(c.rows.squadSelectPanel, false); }));
}

void LabWindow::lab(const Json* data) {
    if (!data) return;
    if (!isObjectOrLog(*data, "the event", kLab)) return;
    const Json& d = *data;
    const game::Language l = controller().currentLanguage();
    // An empty object in place of a missing "pump" lets the reads below find no field instead of
    // needing a null check.
    static const Json kNone = Json::object();
    const Json* pumpIn = objectIn(d, "pump", kLab);
    const Json& pump = pumpIn ? *pumpIn : kNone;

    game::setText(underLabTitle, byLanguage(l, "Breakthrough", "Прорыв"));
    game::setText(underLabSquadTitle, byLanguage(l, "Your squad:", "Ваш отряд:"));
    game::setText(underLabGoPlay, byLanguage(l, "Fight!", "В бой!"));
    game::setText(pumpShopOpenText, byLanguage(l, "Store", "Магазин"));
    game::setText(underLabLvl, byLanguage(l, "Stage #", "Этап #") + wholeText(pump, "lv", kLab));

    // A text guarded by has() keeps its last value when the event leaves the field out; the ones
    // above are written each time.
    if (has(d, "title")) game::setText(pumpSeasonText, textIn(d, "title", kLab));
    armTimer(pumpSeasonTimeEnd, d, "timeLeft");
    if (has(pump, "m")) game::setText(underLabBalance, wholeText(pump, "m", kLab));
    if (has(pump, "e")) game::setText(underLabEnergy, wholeText(pump, "e", kLab) + "/72");

    show(underLabPanel, true);
    show(underLabRefillObj, has(d, "refill"));
    armTimer(underLabRefillTime, d, "refill");

    if (const Json* slots = objectIn(pump, "s", kLab))
        drawSquad(*slots);
    else
        game::setText(underLabSquadAmount, "0/5");
    drawEnemies(d);
    if (has(d, "startCost"))
        game::setText(underLabEnegryCost, "-" + wholeText(d, "startCost", kLab));
    if (has(d, "aw")) game::setText(underLabPumpsReward, wholeText(d, "aw", kLab));
}

void LabWindow::drawSquad(const Json& slots) {
    int count = 0;
    for (int i = 1; i <= kSquadSlots; ++i) {
        const std::string key = std::to_string(i);
        // A slot the server left out reads as empty.
        const int v = wholeIn(slots, key, kLab).value_or(-1);
        // has() tells a slot that is missing from one sent as -1: both are drawn empty, and this
        // warning is for the missing one.
        if (!has(slots, key))
            log::warningWith([&] { return std::string(kLab) + ": the squad has no slot " + key; });
        if (v != -1) ++count;
        setCharIntoSquadSlot(i, v);
        // The button carries the slot number, not the character in it.
        arm(controller(), squadCharChange[static_cast<size_t>(i - 1)], i, "editCharS");
    }
    game::setText(underLabSquadAmount, std::to_string(count) + "/5");
}

void LabWindow::drawEnemies(const Json& d) {
    // Cleared before the checks, so an event without "e" leaves an empty list, not the last
    // stage's enemies.
    clearChildren(underLabEnemyList);
    GameObject* list = underLabEnemyList.get();
    const Json* enemies = listIn(d, "e", kLab);
    if (!list || !enemies) return;
    for (const Json& e : *enemies) {
        if (!isObjectOrLog(e, "an enemy", kLab)) continue;
        GameObject* row = list->engine().instantiate(kEnemyRowTemplate, list);
        if (!row) continue;
        const std::string kind = textIn(e, "t", kLab);
        for (const EnemyKind& k : kEnemies)
            if (k.kind == kind)
                if (GameObject* holder = row->child(1))
                    list->engine().instantiate(k.prefab, holder);
        if (GameObject* count = row->child(2))
            game::setText(count->handle(), wholeText(e, "a", kLab));
    }
}

void LabWindow::setCharIntoSquadSlot(int64_t slot, int64_t id) {
    if (slot < 1 || slot > kSquadSlots) return;
    const ObjectHandle& holder = squadChar[static_cast<size_t>(slot - 1)];
    // The old model goes first, before the id is looked up, so an id without a prefab, such as -1,
    // empties the slot.
    clearChildren(holder);
    const std::optional<std::string_view> prefab = game::charPrefab(id);
    GameObject* h = holder.get();
    if (!prefab || !h) return;
    if (GameObject* model = h->engine().instantiate(*prefab, h))
        model->transform().localScale = {id == kUnmirrored ? 2.0f : -2.0f, 2, 1};
}

void LabWindow::squad(const Json* data) {
    if (!data) return;
    if (!isObjectOrLog(*data, "the event", kSquad)) return;
    const Json& d = *data;
    game::TestSocketIO& c = controller();
    show(c.rows.squadSelectPanel, true);
    // All character buttons are hidden first, so one from the last event that is not listed now
    // does not linger.
    for (const ObjectHandle& b : sSelect) show(b, false);
    if (const std::optional<int> s = wholeIn(d, "s", kSquad)) c.rows.squadID = *s;
    arm(c, sSelectNone, -1, "selectCharS");
    if (const Json* list = listIn(d, "sks", kSquad))
        for (const Json& e : *list) {
            const std::optional<int> id =
                e.is_object() ? wholeIn(e, "i", kSquad) : std::optional<int>{};
            // The id must pass charRow() before it serves as an index into sSelect below; a bad
            // entry is logged and skipped, and the rest are still shown.
            if (!id || !game::charRow(*id)) {
                log::warningWith([&] {
                    return std::string(kSquad) + ": no character for " + previewJson(e, 80);
                });
                continue;
            }
            const ObjectHandle& b = sSelect[static_cast<size_t>(*id)];
            show(b, true);
            arm(c, b, *id, "selectCharS");
        }
    // Every image is switched on again before one is switched off: after "sk" 2 and then 4, button
    // 2 has its picture back and button 4 has none.
    for (const ObjectHandle& b : sSelect) setImageEnabled(b, true);
    if (const std::optional<int> sk = wholeIn(d, "sk", kSquad); sk && game::charRow(*sk))
        setImageEnabled(sSelect[static_cast<size_t>(*sk)], false);
}

void LabWindow::labClose(const Json* data) {
    if (!data) return;
    // The data is not read; its presence starts the fade. The panel stays open until the screen is
    // black.
    fadeOutWhere = "up";
}

void LabWindow::fadeStep() {
    if (fadeOutWhere.empty()) return;
    uint8_t& a = fadeOutColor.a;
    if (fadeOutWhere == "up") {
        if (a == 255) {
            fadeOutTicking = 0;
            fadeOutWhere = "pause";
            // Alpha is 255 here, so the panel vanishes unseen behind the fade.
            show(underLabPanel, false);
        } else {
            a = static_cast<uint8_t>(a + kFadeUp);  // wraps, as an 8-bit channel does
        }
    } else if (fadeOutWhere == "pause") {
        if (fadeOutTicking < kPauseEnd) {
            fadeOutTicking += kPauseStep;
        } else {
            fadeOutTicking = 0;
            fadeOutWhere = "down";
        }
    } else if (fadeOutWhere == "down") {
        if (a != 0)
            a = static_cast<uint8_t>(a - kFadeDown);
        else
            fadeOutWhere.clear();
    }
    game::setColor(fadeOut, fadeOutColor.color());
}

}  // namespace rot::activities
