/*
 * Computes a sign's colour in channels of 0..255, starting from level 1's pink and replacing
 * channels for other levels, then scales them to 0..1 for the image.
 */
#include "game/components/clan_sign.h"

#include <algorithm>

#include "game/widgets.h"

namespace rot::game {

Color guildSignColor(int level) {
    const float l = static_cast<float>(level);
    float r = 255, g = 117, b = 129;
    if (level >= 12) {
        g = 123;
        // Level 12 gives 255 and level 20 gives 135; from level 29 on the floor of 1 holds.
        b = std::max(1.0f, std::min(255.0f - 15.0f * (l - 12.0f), 255.0f));
    } else if (level >= 5) {
        r = 118;
        // Level 5 gives 155, level 11 gives 215.
        g = std::min(155.0f + 10.0f * (l - 5.0f), 255.0f);
        b = 255;
    } else if (level != 1) {
        // A level far below 0 would give a negative channel.
        g = std::max(0.0f, std::min(97.0f + 20.0f * l, 255.0f));
    }
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

void setColorToGuildSign(const ObjectHandle& sign, int level) {
    setColor(sign, guildSignColor(level));
}

}  // namespace rot::game
