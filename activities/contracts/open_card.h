// openCard: one card of the contracts' card screen. Armed with a character, a delay and the coins
// that come with it, it waits out the delay and then turns over about its vertical axis, 5 degrees
// a fixed step: 18 steps showing its back, 18 more showing its face (the name, the character's
// model on the card colour, a frame in the card colour at full alpha, the coins).
#pragma once

#include <cstdint>
#include <string>

#include "game/characters/char_table.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot {
class Engine;
}

namespace rot::activities {

inline constexpr const char* kCardTemplate = "cardsOpenPrefab";

class openCard final : public Component {
  public:
    // The card's parts; the template fills them.
    ObjectHandle cardRect, questionMark, charTitleObj, charTitle, charMiniSlotImage, charMiniSlot,
        frame, goldenCoinAmount;
    float timeToOpen = 0;
    bool needToOpen = false;
    game::Rgba8 cardColor{0, 0, 0, 0};
    // The model template's name; empty for none.
    std::string charPrefab;
    int flippingStage = 1;
    float angleValue = 0;

    // Arms the card; an id outside 0..7 keeps the card colour it has.
    void setOpen(int64_t charID, std::string name, float delay, std::string prefab, int coins);

  protected:
    void fixedUpdate() override;

  private:
    void turnTo(float degrees);
    bool modelMade_ = false;
};

// The card template: the card with its parts, face down.
void registerCardTemplate(Engine& engine);

}  // namespace rot::activities
