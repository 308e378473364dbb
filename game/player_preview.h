// PlayerPreview: the menu's character preview, an avatar made from kMenuPreviewTemplate. The world
// layer registers the template and implements the component; the menu only finds it on the
// instance and hands it records.
#pragma once

#include <string_view>

#include "platform/base/json.h"
#include "platform/core/component.h"

namespace rot::game {

inline constexpr std::string_view kMenuPreviewTemplate = "menuPreviewPlayer";

class PlayerPreview : public Component {
  public:
    // Draws the character's looks from a lobby "playerView" record (an object of player state
    // keys: "sk", "s1", "name", ...) where the avatar stands; keys of the wrong type are skipped.
    virtual void showRecord(const Json& record) = 0;
};

}  // namespace rot::game
