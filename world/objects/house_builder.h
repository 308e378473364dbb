// HouseBuilder: the component of a house tile's visual, which draws the tile from its state text.
// The house tiles fill it in; until then a tile's activation changes nothing.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

class HouseBuilder : public Component {
  public:
    virtual void activate([[maybe_unused]] game::TestSocketIO* controller,
                          [[maybe_unused]] std::string_view text) {}
};

}  // namespace rot::world
