// The hp bars of world objects: a fill whose width follows the hit-point fraction, and the hit
// points as text.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"

namespace rot::world {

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
class hpBarScript final : public HpBarState {
  public:
    ObjectHandle hpBarObj, hpRightBarObj;
    void setHP(float v);
};

class hpBarScript2 final : public HpBarState {
  public:
    void setHP(float v);
};

}  // namespace rot::world
