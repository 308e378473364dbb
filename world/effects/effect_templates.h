// The templates of the floating effects: "templateHpDeal" (a damage number: hpDeal with its
// text "hp") and "emoteObject" (an emote bubble: emotes with its picture).
#pragma once

namespace rot {
class Engine;
}

namespace rot::world {

void registerEffectTemplates(Engine& engine);

}  // namespace rot::world
