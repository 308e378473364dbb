// The components of object visuals that the registry and the updates address: the creatures'
// number text, the second kind of hp bar and the house tile's builder. Their per-step behaviour
// comes with the creatures and the houses; these keep what they are given.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/text_mesh.h"

namespace rot::world {

// The number the creature types show ("zombie", "Bloodsucker", "Fathammer", "spirit", "darkz").
class zombieScript : public Component {
  public:
    Handle<TextMesh> r;
};

// The same for "Wolf", "Bear" and "Ddog".
class Wolf : public Component {
  public:
    Handle<TextMesh> r;
};

// An hp bar of the second kind: it keeps the value and the text it was last given.
class hpBarScript2 : public Component {
  public:
    float value = 0;
    std::string text;
    void setHp(float hp) { value = hp; }
    void setText(std::string_view t) { text = t; }
};

// The house tile: drawn from a list of house parts; an unchanged list draws nothing again.
class HouseBuilder : public Component {
  public:
    std::string housePartList;
    int draws = 0;
    void activate(std::string_view parts);
};

// Writes `number` truncated toward zero, in decimal digits, on `text` (nothing for a null text).
void setNumberText(TextMesh* text, float number);

}  // namespace rot::world
