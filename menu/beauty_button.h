// BeautyButton: the animated caption of the "Play!" button. The text is drawn between angle
// brackets whose number cycles 1, 2, 3, 2 on each side, one stage every 0.5 s of fixed steps.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"

namespace rot::menu {

class BeautyButton : public Component {
  public:
    std::string text;
    Handle<ui::Label> textElem;
    int textStage = 0;  // 0..3
    float t = 0;        // seconds since the last change

    // Stores the text and draws it with two brackets at once.
    void setText(std::string newText);
    // What the label shows for a stage.
    static std::string decorate(const std::string& text, int stage);

  protected:
    void fixedUpdate() override;

  private:
    void draw(const std::string& shown);
};

}  // namespace rot::menu
