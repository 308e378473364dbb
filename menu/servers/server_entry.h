// server: a stand-alone server entry (its title, region and players online, and a Connect button
// that asks the menu for that server). The menu scene holds none; a scene that does fills its
// fields and calls setup().
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot::menu {

class server final : public Component {
  public:
    // Stores the values and draws them.
    void setup(int id, int online, int maxOnline, std::string region);

    ObjectHandle title, online, connectText, connect;
    std::string region = "RU";
    int onlineValue = 0;
    int onlineMaxValue = 200;
    // The server number Connect sends, and the one the title shows; -1: not set up (not drawn).
    int id = -1;
    std::string link;  // not read

  protected:
    void start() override;
    void update() override;

  private:
    void draw();
};

}  // namespace rot::menu
