// The house tile: seventeen part sprites, of which the server's part list says which are shown
// and how opaque. While the local player is inside a house every tile shows its front wall, door,
// window and roof pieces see-through, and switches back once the player leaves (checked every
// 0.1 s on the fixed step).
#pragma once

#include <string>
#include <string_view>

#include "game/house_tile.h"
#include "game/test_socket_io.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The list in its see-through form, and back. Only a name followed by "_" is rewritten.
std::string seeThrough(std::string_view parts);
std::string backFromSeeThrough(std::string_view parts);

class HouseBuilder final : public game::HouseTile {
  public:
    void activate(game::TestSocketIO& sock, std::string_view type) override;
    std::string_view drawnParts() const override { return currentType; }

    ObjectHandle door, wall, roof, roofLm, roofRm, roofLc, roofRc, endL, endR, floor, window, wallB,
        roofB, roofBL, roofBR, windowB, doorB;
    Handle<game::TestSocketIO> sock;
    std::string currentType;
    bool roofState = true;
    float timer = 0;

  protected:
    void fixedUpdate() override;

  private:
    bool inHouse() const;
    void apply(std::string_view name);
};

}  // namespace rot::activities
