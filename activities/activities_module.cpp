#include "activities/activities_module.h"

#include "game/test_socket_io.h"
#include "game/views/view_kit.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_store.h"

namespace rot::activities {

using namespace game;

void ActivitiesModule::buildViews(GameObject& panels) {
    Engine& e = panels.engine();
    GameObject& list =
        view::holder(e, panels, "QuestList", {{0, 0.5f}, {0, 0.5f}, {230, 120}, {440, 420}});
    QuestList = list.handle();
    QuestListContent = view::image(e, list, "QuestListContent", {{0, 0}, {1, 1}, {0, 0}, {0, 0}},
                                   Color::rgba8(24, 28, 34, 200))
                           .handle();
    GameObject& toggle =
        view::button(e, list, "OpenQuestContent", {{1, 1}, {1, 1}, {30, -30}, {60, 60}},
                     Color::rgba8(148, 111, 24));
    OpenQuestContent = toggle.handle();
    OpenQuestContentText =
        view::label(e, toggle, "OpenQuestContentText", "<", view::fill(), 36).handle();
    onClick(OpenQuestContent, [this] {
        setQuestListShown(!questsShow);
        controller().playClickSound();
    });
}

void ActivitiesModule::bindEvents(EventBinder& b) {
    for (const char* event : {"captcha", "wish", "tut", "chars", "openCards", "fishList", "bp",
                              "squad", "lab", "labClose", "buildsList", "map", "pet", "quest", "qD",
                              "newQuest", "season", "advise", "raffle"})
        b.ignore(event);
    // Bed wars hides the quest list's state.
    b.bind("playerAdded", [this](const Json* d) {
        if (d && has(*d, "bedwars")) questsShow = false;
    });
    b.confirm("buildDestroy", [this](const ConfirmAction& a) {
        if (const std::optional<int> id = a.id()) buildElemTask(*id, "destroy");
    });
}

void ActivitiesModule::setQuestListShown(bool shown) {
    show(QuestListContent, shown);
    setText(OpenQuestContentText, shown ? "<" : ">");
    questsShow = shown;
}

void ActivitiesModule::run(Hook hook, float dt) {
    switch (hook) {
        case Hook::QuestList:
            setQuestListShown(controller().settings().getString("quests").empty());
            break;
        case Hook::TutorialTypewriter:
            // The tutorial's typewriter step comes with the tutorial panel.
            targetTutorial -= dt;
            if (targetTutorial <= 0) targetTutorial = 0.05f;
            break;
        case Hook::QuestTypewriter:
            targetNqTask -= dt;
            if (targetNqTask <= 0) targetNqTask = 0.03f;
            break;
        default:
            break;
    }
}

void ActivitiesModule::sceneEnd() {
    if (openHouseBuildingBool) controller().engine().assets().release(opHandle2);
}

}  // namespace rot::activities
