// The avatar templates: "playerPrefab" outside classic mode and "classicPlayer" (loaded by
// address in classic mode). Both have the structure the registry relies on:
//
//   <root>           the container: its position is the avatar's; a CircleCollider2D, disabled
//                    (the own-avatar hand-off enables it)
//     player         Player_control3; the audio sources RunningSound, audSource, weaponSound
//       body, facingMarker, shotFlash   the placeholder figure
//       BoxCollider  an enabled trigger BoxCollider2D, the first box collider of the tree (the
//                    hand-off disables it on the own avatar; a touch on it opens the player
//                    actions, which read Player_control3 on its parent)
//       pCol         the hit collider (trigger circle on layer "Barrier2", which shots test)
//       nicknameObj  the name plate (TextMesh NameTMP)
//       prizeSprite  the award picture
//       elements     hpBarBg, hpRightBar (the fill), hpValue (the number)
//       ChatMessage  the chat bubble (hidden) with ChatMessageText
//       statusBarBg  (hidden) with statusBar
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
    std::string_view bodySprite = "avatarBody";
    Color otherColor = Color::rgba8(70, 130, 220);
    Color ownColor = Color::rgba8(80, 200, 90);
    bool isMenuPreview = false;
};

// Builds one avatar (unparented) with the structure above.
GameObject& buildAvatar(Engine& engine, const AvatarLook& look);

// Registers both templates, and the classic template's asset address with the engine's asset
// loader (a load takes one frame).
void registerAvatarTemplates(Engine& engine);

}  // namespace rot::world
