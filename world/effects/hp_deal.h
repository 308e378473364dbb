// hpDeal: a floating damage number. setHp arms it with a text; it then rises, fades and, with a
// game scene, goes back to the pool "hpObject" when its time is up. Taken from that pool (or made
// from the template "templateHpDeal") by the avatars and the object updater.
#pragma once

#include <string_view>

#include "game/avatar_scene.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/text_mesh.h"

namespace rot::world {

inline constexpr std::string_view kHpDealTemplate = "templateHpDeal";
inline constexpr std::string_view kHpObjectPool = "hpObject";

class hpDeal final : public Component {
  public:
    float disappearTimeLeft = 1.35f;
    Handle<TextMesh> hp;
    bool hpSet = false;
    Handle<game::AvatarScene> _sock;
    bool firstTick = true;

    // Shows `text` in opaque white; a text of 12 or more characters starts 2 to the left and lives
    // 3 s (20 or more: 4 s), a shorter one 1.35 s. Without `sock` it never returns to its pool.
    void setHp(std::string_view text, game::AvatarScene* sock);

  protected:
    void fixedUpdate() override;

  private:
    int alpha_ = 255;  // the text's alpha on the 0-255 scale
};

}  // namespace rot::world
