/*
 * Stores what a row's tap has to send and passes it on when the button is clicked. The setID()
 * forms fill the fields, start() connects the button and clicked() reads the fields at the moment
 * of the tap, so a row can be armed before or after it starts. Whether taskString is empty decides
 * between the number call and the string call, for both dispatchers alike.
 */
#include "game/components/button_with_id.h"

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace rot::game {

// Leaves taskString as it is: on a row armed with a string before, taps still send that string and
// not this id.
void buttonWithID::setID(MenuRowDispatcher& menu, int64_t id, std::string name) {
    taskName = std::move(name);
    ID = id;
    menuSock = &menu;
}

void buttonWithID::setID(TestSocketIO& game, int64_t id, std::string name, std::string string2,
                         std::string string3, std::string string4) {
    testSock = &game;
    ID = id;
    taskName = std::move(name);
    taskString2 = std::move(string2);
    taskString3 = std::move(string3);
    taskString4 = std::move(string4);
}

void buttonWithID::setID(MenuRowDispatcher& menu, std::string string, std::string name) {
    taskString = std::move(string);
    taskName = std::move(name);
    menuSock = &menu;
}

void buttonWithID::setID(TestSocketIO& game, std::string string, std::string name,
                         std::string string2) {
    testSock = &game;
    taskString = std::move(string);
    taskName = std::move(name);
    taskString2 = std::move(string2);
}

void buttonWithID::start() {
    ui::Button* button = gameObject().get<ui::Button>();
    if (!button) {
        log::warning("[ui] the list button \"" + gameObject().name() + "\" has no button");
        return;
    }
    // The listener holds a handle instead of `this`, so a click that comes after the component is
    // gone does nothing.
    button->onClick.addListener([self = Handle<buttonWithID>(this)] {
        if (buttonWithID* b = self.get()) b->clicked();
    });
}

void buttonWithID::clicked() {
    // Copies: a dispatcher may redraw the list and destroy this row.
    const std::string task = taskName, string = taskString;
    const std::string s2 = taskString2, s3 = taskString3, s4 = taskString4;
    const int64_t id = ID;
    // Copied like the strings, because the menu's call below may destroy this component; after
    // that call only locals are used.
    const Handle<TestSocketIO> game = testSock;
    if (MenuRowDispatcher* menu = menuSock.get()) {
        if (string.empty())
            menu->buttonClicked(task, id);
        else
            menu->buttonClicked(task, string);
        menu->playClickSound();
    }
    if (TestSocketIO* c = game.get()) {
        // The string call carries just the second string; the third and fourth travel with the
        // number call.
        if (string.empty())
            c->buttonClicked(task, id, s2, s3, s4);
        else
            c->buttonClicked(task, string, s2);
        c->playClickSound();
    }
}

}  // namespace rot::game
