// TextMesh: plain or rich text placed in the world (names over avatars, damage numbers).
#pragma once

#include <string>

#include "platform/draw/drawable_component.h"
#include "platform/render/text_layout.h"

namespace rot {

class TextMesh final : public DrawableComponent {
  public:
    std::string text;
    Color color;
    int fontSize = 32;            // raster size in pixels
    float characterSize = 0.01f;  // world units per raster pixel
    gfx::HAlign hAlign = gfx::HAlign::Center;
    gfx::VAlign vAlign = gfx::VAlign::Middle;
    bool richText = true;

    void addDrawItems(gfx::DrawList& list) const override;

  private:
    // The last layout and what it was made from: most texts stay the same from frame to frame.
    struct Laid {
        std::string text;
        int fontSize = 0;
        gfx::HAlign hAlign{};
        gfx::VAlign vAlign{};
        bool richText = false;
        bool valid = false;
        gfx::TextLayout layout;
    };
    mutable Laid laid_;
};

}  // namespace rot
