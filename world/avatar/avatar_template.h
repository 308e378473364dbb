// The avatar templates: "playerPrefab" outside classic mode and "classicPlayer" (loaded by
// address in classic mode). Both have the structure the registry and the part assembly rely on:
//
//   <root>           the container: its position is the avatar's; a CircleCollider2D, disabled
//                    (the own-avatar hand-off enables it)
//     player         Player_control3; the audio sources RunningSound, audSource, weaponSound
//       shadow, redShadow, auraSlot
//       noSkinChar   the placeholder figure shown while no skin is held
//       skin_slot, chest_slot, boots_slot, head_slot, weapon_slot   where the parts hang
//       roll_slot    with roll figure 0, which every new avatar holds
//       bike_slot
//       flashA       the muzzle flash animator ("none", "pistol-down", ..., "gun-down-right")
//       BoxCollider  an enabled trigger BoxCollider2D, the first box collider of the tree (the
//                    hand-off disables it on the own avatar; a touch on it opens the player
//                    actions, which read Player_control3 on its parent)
//       pCol         the hit collider (trigger circle on layer "Barrier2", which shots test)
//       nicknameObj  the name plate (TextMesh NameTMP)
//       prizeSprite  the award picture; newLvlObj, rankIcon, legendRankObj the rank
//       elements     hpBarBg, hpRightBar (the fill), hpValue (the number); armorValueTMP
//       ChatMessage  the chat bubble (hidden): ChatMessageBackground, ChatMessageText,
//                    ChatMessageHiddenObj with ChatMessageHiddenText
//       statusBarBg  (hidden) with statusBar
//       hpList       the parent of the avatar's damage numbers
//       classicBoat, oldCharObj, newRankObj   the classic template only: the boat, the animated
//                    figure (world/avatar/old_char_template.h) and its new-figure badge
//
// Registering them also registers the part, aura and effect templates they use.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::world {

inline constexpr std::string_view kPlayerTemplate = "playerPrefab";
inline constexpr std::string_view kClassicPlayerTemplate = "classicPlayer";
// The asset address the classic avatar template is loaded by.
inline constexpr std::string_view kClassicPlayerAddress = "avatars/classicPlayer";

// What tells one avatar template from another.
struct AvatarLook {
    bool isMenuPreview = false;
    bool classic = false;  // the boat and the animator figure's holder
};

// Builds one avatar (unparented) with the structure above.
GameObject& buildAvatar(Engine& engine, const AvatarLook& look);

// Registers both templates, and the classic template's asset address with the engine's asset
// loader (a load takes one frame).
void registerAvatarTemplates(Engine& engine);

}  // namespace rot::world
