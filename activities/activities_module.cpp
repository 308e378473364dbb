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
        setQuestListShown(!controller().questsShow);
        controller().playClickSound();
    });
}

void ActivitiesModule::bindEvents(EventBinder& b) {
    for (const char* event : {"captcha", "wish", "tut", "chars", "openCards", "fishList", "bp",
                              "squad", "lab", "labClose", "buildsList", "map", "pet", "quest", "qD",
                              "newQuest", "season", "advise", "raffle"})
        b.ignore(event);
}

void ActivitiesModule::setQuestListShown(bool shown) {
    show(QuestListContent, shown);
    setText(OpenQuestContentText, shown ? "<" : ">");
    controller().questsShow = shown;
}

void ActivitiesModule::run(Hook hook, float) {
    if (hook == Hook::QuestList)
        setQuestListShown(controller().settings().getString("quests").empty());
}

}  // namespace rot::activities
