// The menu's character preview: the avatar template kMenuPreviewTemplate (an avatar set up as a
// menu preview) and the component on its root that draws a lobby "playerView" record on it.
#pragma once

#include "game/player_preview.h"

namespace rot {
class Engine;
}

namespace rot::world {

class MenuPreview final : public game::PlayerPreview {
  public:
    // The record's player keys by name, each by its key's typing rule, applied as a first record
    // without a game controller: the looks are drawn, the avatar stays where it stands.
    void showRecord(const Json& record) override;
};

// Registers the preview template, with the avatar templates and parts it is made of.
void registerMenuPreviewTemplate(Engine& engine);

}  // namespace rot::world
