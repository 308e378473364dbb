// The components of object visuals that the registry and the updates address: the creatures'
// number text, the second kind of hp bar and the house tile's builder. Their per-step behaviour
// comes with the creatures and the houses; these keep what they are given.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"

namespace rot::world {

// The hp bars: a fill whose width follows the hit-point fraction, and the hit points as text.
// `setHP` limits the fraction to 0..1 (not a number counts as 0); the fill never gets narrower
// than 0.2. `setHPText` shows 0 as "1".
class HpBarState : public Component {
  public:
    Handle<SpriteRenderer> hpRightBar;
    Handle<TextMesh> hpValue;
    float hpBarScale = 1;
    void setHPText(int hp);

  protected:
    // The fraction limited to 0..1, kept in hpBarScale.
    float scale(float v);
};

// The first kind also shows its bar and keeps the fill's left edge at x -1.08.
class hpBarScript : public HpBarState {
  public:
    ObjectHandle hpBarObj, hpRightBarObj;
    void setHP(float v);
};

class hpBarScript2 : public HpBarState {
  public:
    void setHP(float v);
};

// A component that only holds the visual's hp bar for the updates.
class BarHolder : public Component {
  public:
    Handle<hpBarScript> _hpBarScript;
};

// The number the creature types show ("zombie", "Bloodsucker", "Fathammer", "spirit", "darkz").
class zombieScript : public BarHolder {
  public:
    Handle<TextMesh> r;
};

// The same for "Wolf", "Bear" and "Ddog".
class Wolf : public BarHolder {
  public:
    Handle<TextMesh> r;
};

// The pets: a name tag under the visual.
class PetHolder : public BarHolder {
  public:
    Handle<TextMesh> nameTag;
    void setName(std::string_view name) {
        if (TextMesh* t = nameTag.get()) t->text = name;
    }
};
class Dog : public PetHolder {};
class Dog2 : public PetHolder {};

// A turret: which way it points (-1 until a record says) and whether it attacks.
class Turret : public BarHolder {
  public:
    int direction = -1;
    bool isAttack = false;
    void setDirection(int way) { direction = way; }
    void setAttack(bool attack) { isAttack = attack; }
};

class flag : public BarHolder {};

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
