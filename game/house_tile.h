// HouseTile: the component on a house object's visual that draws the tile from the server's part
// list ("sts", names joined by "_"). The world layer finds it on the visual and activates it with
// each list; the activities layer implements it and makes the template.
//
// InHouse: whether the local player stands inside a house (the "HUD" snapshot's "house"),
// provided by the house module; the tiles read it to turn see-through.
//
// Main thread only.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace rot::game {

class TestSocketIO;

// The house tile template's name; the build's address yields it.
inline constexpr std::string_view kHouseTileTemplate = "HouseBuilding";

class HouseTile : public Component {
  public:
    // Draws the list; the first call keeps `sock` for the tile's later checks.
    virtual void activate(TestSocketIO& sock, std::string_view partList) = 0;
    // The list last drawn (in the form drawn).
    virtual std::string_view drawnParts() const = 0;
};

class InHouse {
  public:
    virtual ~InHouse() = default;
    virtual bool getInHouse() const = 0;
};

}  // namespace rot::game
