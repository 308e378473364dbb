#include "activities/activities_module.h"

#include "game/test_socket_io.h"
#include "platform/core/engine.h"

namespace rot::activities {

using namespace game;

void ActivitiesModule::bindEvents(EventBinder& b) {
    for (const char* event :
         {"captcha", "wish", "tut", "chars", "openCards", "bp", "squad", "lab", "labClose",
          "buildsList", "pet", "quest", "newQuest", "season", "advise", "raffle"})
        b.ignore(event);
    b.confirm("buildDestroy", [this](const ConfirmAction& a) {
        if (const std::optional<int> id = a.id()) buildElemTask(*id, "destroy");
    });
}

void ActivitiesModule::run(Hook hook, float dt) {
    switch (hook) {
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
