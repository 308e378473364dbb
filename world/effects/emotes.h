// emotes: an emote bubble over an avatar. setEmote arms it with a picture of the scene's smiles;
// it then rises for 2 s, fades in its last 0.8 s and, with a game scene, goes back to the pool
// "emoteObject".
#pragma once

#include "game/avatar_scene.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/sprite_renderer.h"

namespace rot::world {

inline constexpr std::string_view kEmoteObjectPool = "emoteObject";

class emotes : public Component {
  public:
    float disappearTimeLeft = 2;
    bool emoteSet = false;
    Handle<game::AvatarScene> _sock;
    bool firstTick = true;
    Handle<SpriteRenderer> emoteRender;
    float opacity = 1;

    // Shows picture `n` of the scene's smiles (70 % size for 21 and 22); any other number keeps
    // the bubble's previous picture, size and colour. Without `sock` it never returns to its pool.
    void setEmote(int n, game::AvatarScene* sock);

  protected:
    void fixedUpdate() override;
};

}  // namespace rot::world
