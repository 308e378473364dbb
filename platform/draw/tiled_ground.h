// TiledGround: a grid of cells over the main camera's view, each drawn with a sprite picked from a
// few by the cell's position (stable, so the ground moves with the world and shows the camera's
// motion). With markSize below tileSize each cell holds one small mark (a tuft, a pebble) at a
// place taken from its position, over the camera's background colour: far fewer pixels to draw
// than whole tiles. Drawn at its object's z; put it far behind everything else.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/drawable_component.h"

namespace rot {

class TiledGround final : public DrawableComponent {
  public:
    std::vector<std::string> tiles;  // sprite names; empty draws nothing
    float tileSize = 2.0f;           // world units; values below 0.25 read as 0.25
    float markSize = 0;              // world units; 0 or tileSize and above: whole tiles
    Color color;                     // tint

    // The number of tiles a view is allowed, however far it is zoomed out.
    static constexpr int kMaxTiles = 4096;

    void addDrawItems(gfx::DrawList& list) const override;
};

}  // namespace rot
