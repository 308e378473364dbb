/*
 * Opens and closes the quest list on the HUD and offers its state to other modules. buildViews
 * creates the toggle and the content, the Bindings hook wires the click, and the QuestList hook
 * picks the state from the settings. Both hooks go through setQuestListShown, which moves content,
 * arrow and questsShow together.
 */
#include "activities/quest_list_panel.h"

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

namespace {
const Color kDim = Color::rgba8(24, 28, 34, 200);
const Color kGold = Color::rgba8(148, 111, 24);
}  // namespace

QuestListPanel::QuestListPanel(game::TestSocketIO& controller) : GameModule(controller) {
    // Registered under the const interface, so a module that looks it up can read the state but
    // not change it.
    controller.provide<const game::QuestListView>(*this);
}

void QuestListPanel::buildViews(GameObject& panels) {
    GameObject& list = ui::panel(panels, "QuestList", at(Anchor::Left, {10, 120}, {440, 420}));
    QuestList = list.handle();
    QuestListContent = ui::panel(list, "QuestListContent", ui::fill(), kDim).handle();
    // The toggle is a child of the list, not of the content, so hiding the content leaves it on
    // screen.
    ui::Button& toggle = ui::imageButton(list, "OpenQuestContent", "",
                                         at(Anchor::TopRight, {60, 0}, {60, 60}), kGold);
    OpenQuestContent = toggle.gameObject().handle();
    OpenQuestContentText =
        ui::label(toggle.gameObject(), "OpenQuestContentText", "<", 36, ui::Align::Center)
            .gameObject()
            .handle();
}

void QuestListPanel::bindEvents(game::EventBinder& b) {
    // Bed wars has no quests.
    b.bind("playerAdded", [this](const Json* d) {
        if (d && has(*d, "bedwars")) questsShow = false;
    });
}

void QuestListPanel::run(game::Hook hook, float) {
    if (hook == game::Hook::Bindings) {
        game::onClick(OpenQuestContent, [this] {
            setQuestListShown(!questsShow);
            controller().playClickSound();
        });
    } else if (hook == game::Hook::QuestList) {
        // Any text stored under "quests" starts the list closed; with none it starts open.
        setQuestListShown(controller().settings().getString("quests").empty());
    }
}

void QuestListPanel::setQuestListShown(bool shown) {
    game::show(QuestListContent, shown);
    game::setText(OpenQuestContentText, shown ? "<" : ">");
    questsShow = shown;
}

}  // namespace rot::activities
