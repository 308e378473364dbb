// buttonWithID: the list button of a row built from server data. The window that builds the row
// arms it with a task name, a number and up to four strings; a tap goes to one dispatcher per
// scene: the menu's (MenuRowDispatcher) and the game's (TestSocketIO::buttonClicked).
//
// Each setID form sets only its own fields; the others keep their values, so a button armed by
// both scenes' forms calls both dispatchers, the menu's first, each followed by its click sound.
// The click listener is added once, when the component starts, to the Button on its object.
// The controllers are held as handles: a destroyed controller counts as not set.
#pragma once

#include <cstdint>
#include <string>

#include "game/components/menu_rows.h"
#include "game/test_socket_io.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot::game {

class buttonWithID final : public Component {
  public:
    // Menu number form: menuSock, ID, taskName.
    void setID(MenuRowDispatcher& menu, int64_t id, std::string taskName);
    // Game number form: testSock, ID, taskName, taskString2..4.
    void setID(TestSocketIO& game, int64_t id, std::string taskName, std::string string2,
               std::string string3, std::string string4);
    // Menu string form: menuSock, taskString, taskName.
    void setID(MenuRowDispatcher& menu, std::string string, std::string taskName);
    // Game string form: testSock, taskString, taskName, taskString2.
    void setID(TestSocketIO& game, std::string string, std::string taskName, std::string string2);

    // What a tap does (the click listener calls it).
    void clicked();

    Handle<MenuRowDispatcher> menuSock;
    Handle<TestSocketIO> testSock;
    int64_t ID = -1;
    std::string taskString;  // when not "", taps use the string forms
    std::string taskName;
    std::string taskString2, taskString3, taskString4;

  protected:
    void start() override;
};

}  // namespace rot::game
