// The laboratory window's layout, the squad picker, the fade and the enemy templates.
#include <string>

#include "activities/activity_views.h"
#include "activities/lab/lab_window.h"
#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/views/view_handles.h"
#include "platform/core/engine.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using game::views::h;
using game::views::hidden;
using ui::Align;
using ui::Anchor;
using ui::at;
using namespace views;

constexpr Vec2 kEnemySize{150, 190};
// A squad model is drawn at twice its slot's size.
constexpr Vec2 kSlotModel{80, 100};

void registerEnemyTemplates(Engine& engine) {
    // These names must match the prefab names in kEnemies of the lab window, which drawEnemies()
    // instantiates by kind.
    const struct {
        const char *name, *picture;
    } enemies[] = {{"enemyPrefabZombie", "zombie"},
                   {"enemyPrefabSpirit", "spirit"},
                   {"enemyPrefabWolf", "Wolf"},
                   {"enemyPrefabDdog", "Ddog"},
                   {"enemyPrefabBear", "Bear"}};
    // The factory runs after this function has returned, so it copies e; the copied pointers stay
    // valid because they point to string literals.
    for (const auto& e : enemies)
        engine.registerTemplate(e.name, [e](Engine& en) -> GameObject& {
            GameObject& root = en.create(e.name);
            // The picture fills its parent, which is the 130 by 130 model holder of an enemy row;
            // preserveAspect keeps it from being distorted.
            root.rect().stretch();
            ui::Image& body = ui::image(root, "body", e.picture, ui::fill());
            body.preserveAspect = true;
            body.raycastTarget = false;
            return root;
        });
    // An enemy row: its background, the model's holder and the count.
    engine.registerTemplate(kEnemyRowTemplate, [](Engine& en) -> GameObject& {
        // The order of the children is a contract: drawEnemies() takes child 1 as the model's
        // holder and child 2 as the count, so a new child belongs after them.
        GameObject& row = en.create(kEnemyRowTemplate);
        ui::place(row, at(Anchor::Center, {0, 0}, kEnemySize));
        auto& size = row.add<ui::LayoutElement>();
        size.preferredWidth = kEnemySize.x;
        size.preferredHeight = kEnemySize.y;
        ui::image(row, "back", "", ui::fill(), kArea).raycastTarget = false;
        ui::panel(row, "model", at(Anchor::Top, {0, -8}, {130, 130}));
        text(row, "count", 30, at(Anchor::Bottom, {0, 6}, {140, 44}), Align::Center).bold = true;
        return row;
    });
}

// A label over a dark strip.
ObjectHandle valueBox(GameObject& parent, std::string name, const ui::Placement& place,
                      std::string icon = {}) {
    GameObject& box = ui::panel(parent, name + "Box", place, kArea);
    box.get<ui::Image>()->raycastTarget = false;
    // The label starts at 12 without an icon. With one it starts at 64, past the icon's 8 + 48 and
    // a gap of 8, so a box 220 wide leaves 220 - 64 - 8 = 148 for the text.
    float left = 12;
    if (!icon.empty()) {
        ui::image(box, name + "Icon", std::move(icon), at(Anchor::Left, {8, 0}, {48, 48}))
            .raycastTarget = false;
        left = 64;
    }
    // The handle is the label's, not the box's, so it can go straight to setText(). The name is
    // moved only here, after the box and icon names were made from it.
    return h(text(box, std::move(name), 30,
                  at(Anchor::Left, {left, 0}, {place.size.x - left - 8, 56}), Align::Left));
}

}  // namespace

void LabWindow::buildViews(GameObject& panels) {
    Engine& engine = panels.engine();
    registerEnemyTemplates(engine);

    GameObject& window = hidden(windowPanel(panels, "underLabPanel", {1600, 940}));
    underLabPanel = h(window);
    ui::Label& title =
        text(window, "underLabTitle", 48, at(Anchor::Top, {0, -18}, {640, 64}), Align::Center);
    title.bold = true;
    underLabTitle = h(title);
    ui::Label& stage = text(window, "underLabLvl", 32, at(Anchor::TopLeft, {30, -150}, {500, 46}));
    stage.bold = true;
    underLabLvl = h(stage);

    // The season, top left; the balance, energy and refill, top right.
    pumpSeasonText =
        h(text(window, "pumpSeasonText", 28, at(Anchor::TopLeft, {30, -30}, {420, 44})));
    ui::Label& season =
        text(window, "pumpSeasonTimeEnd", 28, at(Anchor::TopLeft, {30, -76}, {420, 70}));
    // The countdown component sits on the label's own object; lab() arms it from "timeLeft".
    pumpSeasonTimeEnd = &season.gameObject().add<game::timeToText>();
    underLabBalance = valueBox(window, "underLabBalance",
                               at(Anchor::TopRight, {-580, -104}, {220, 64}), "pumpCoin");
    underLabEnergy = valueBox(window, "underLabEnergy",
                              at(Anchor::TopRight, {-340, -104}, {220, 64}), "pumpEnergy");
    GameObject& refill = hidden(
        ui::panel(window, "underLabRefillObj", at(Anchor::TopRight, {-340, -170}, {220, 40})));
    underLabRefillObj = h(refill);
    ui::Label& refillTime = text(refill, "underLabRefillTime", 24, ui::fill(), Align::Center);
    underLabRefillTime = &refillTime.gameObject().add<game::timeToText>();
    GameObject& store = captionButton(window, "pumpShopOpen", "pumpShopOpenText", "",
                                      at(Anchor::TopRight, {-30, -104}, {290, 64}), 28);
    // Child 0 of a caption button is its caption; the handle goes there because lab() sets its
    // text in the player's language.
    pumpShopOpenText = h(*store.child(0));

    buildSquad(window);

    // The stage's enemies.
    GameObject& enemies =
        ui::panel(window, "underLabEnemyList", at(Anchor::Top, {0, -572}, {1500, 196}));
    auto& row = enemies.add<ui::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = Align::Center;
    row.childForceExpandHeight = false;
    // drawEnemies() empties this panel at each redraw and fills it with new rows, so nothing
    // permanent may be placed in it.
    underLabEnemyList = h(enemies);

    // The start: its energy cost and reward beside the fight button.
    underLabEnegryCost = valueBox(window, "underLabEnegryCost",
                                  at(Anchor::Bottom, {-440, 40}, {220, 80}), "pumpEnergy");
    underLabPumpsReward = valueBox(window, "underLabPumpsReward",
                                   at(Anchor::Bottom, {440, 40}, {220, 80}), "pumpCoin");
    GameObject& fight = captionButton(window, "underLabStartBattle", "underLabGoPlay", "",
                                      at(Anchor::Bottom, {0, 30}, {520, 110}), 44, kAccept);
    // Two handles for one button: the button itself takes the click, its child 0 the translated
    // caption.
    underLabStartBattle = h(fight);
    underLabGoPlay = h(*fight.child(0));
    underLabClose = h(closeButton(window, "underLabClose"));

    buildPicker(panels);

    // The fade covers the whole screen, over the windows, and never takes a tap.
    ui::Image& fade = ui::image(panels, "fadeOut", "", ui::fill(), fadeOutColor.color());
    // The image stays in place at alpha 0 between fades, so as a raycast target it would block the
    // windows below.
    fade.raycastTarget = false;
    fadeOut = h(fade);
}

void LabWindow::buildSquad(GameObject& window) {
    GameObject& squad = ui::panel(window, "underLabSquad", at(Anchor::Top, {0, -214}, {1500, 350}));
    underLabSquadTitle =
        h(text(squad, "underLabSquadTitle", 32, at(Anchor::TopLeft, {10, 0}, {600, 48})));
    underLabSquadAmount = h(text(squad, "underLabSquadAmount", 32,
                                 at(Anchor::TopRight, {-10, 0}, {300, 48}), Align::Right));
    // Slots are numbered from 1 in names and events, from 0 in the arrays: k = 0 builds
    // "squadCell1". The cells step by 250 and are 230 wide, so the sixth spans 1260 to 1490 of the
    // 1500 available.
    for (int k = 0; k < kSquadSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        GameObject& cell =
            ui::panel(squad, "squadCell" + n,
                      at(Anchor::TopLeft, {10.0f + 250.0f * k, -52}, {230, 290}), kArea);
        cell.get<ui::Image>()->raycastTarget = false;
        // An empty holder: setCharIntoSquadSlot() clears its children and puts the model here.
        squadChar[static_cast<size_t>(k)] =
            h(ui::panel(cell, "squadChar" + n, at(Anchor::Top, {0, -30}, kSlotModel)));
        GameObject& change = captionButton(cell, "squadCharChange" + n, "squadCharChangeText" + n,
                                           "+", at(Anchor::Bottom, {0, 10}, {200, 60}), 36);
        change.add<game::buttonWithID>();
        squadCharChange[static_cast<size_t>(k)] = h(change);
    }
}

void LabWindow::buildPicker(GameObject& panels) {
    GameObject& picker = hidden(windowPanel(panels, "squadSelectPanel", {1240, 560}));
    controller().rows.squadSelectPanel = h(picker);
    GameObject& grid =
        ui::panel(picker, "squadSelectList", at(Anchor::Top, {0, -110}, {1180, 420}));
    auto& g = grid.add<ui::GridLayoutGroup>();
    g.cellSize = {180, 180};
    g.spacing = {20, 20};
    g.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells of 180 with four gaps of 20 take 980 of the 1180 width; two rows take 380 of the
    // 420 height.
    g.constraintCount = 5;
    g.childAlignment = Align::Top;
    GameObject& none = ui::imageButton(grid, "sSelectNone", "squadNone",
                                       at(Anchor::Center, {0, 0}, {180, 180}), kArea)
                           .gameObject();
    // squad() arms this button with -1, the value drawSquad() treats as an empty slot.
    none.add<game::buttonWithID>();
    sSelectNone = h(none);
    // One index serves the key, the portrait and sSelect alike, and squad() later uses the
    // character id as that index, so the three tables must keep the same order.
    for (size_t k = 0; k < sSelect.size(); ++k) {
        GameObject& b = ui::imageButton(grid, "sSelect" + std::string(game::charTable[k].key),
                                        std::string(game::characterPartraits[k]),
                                        at(Anchor::Center, {0, 0}, {180, 180}))
                            .gameObject();
        b.add<game::buttonWithID>();
        // squad() shows the buttons its event lists; the rest stay hidden.
        sSelect[k] = h(hidden(b));
    }
    squadSelectClose = h(closeButton(picker, "squadSelectClose"));
}

}  // namespace rot::activities
