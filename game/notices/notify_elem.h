// notifyElem: one notification row. Its background darkens step by step (the alpha falls by 1 of
// 255 at every fixed step, stopping at 0) and the row removes itself 3.5 s of fixed-step time
// after it was made. The row's children, by index: 0 the item slot, 1 the text of an item
// notification, 2 the text of a plain one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"

namespace rot {
class Engine;
}

namespace rot::game {

class notifyElem final : public Component {
  public:
    float disappearTimeLeft = 3.5f;
    float opacity = 200;  // alpha of the background, 0..255
    Handle<ui::Image> _color;

  protected:
    void fixedUpdate() override;
};

// The row template's name, and its registration (an item slot as child 0 when the item slot
// template is registered, else an empty holder in its place).
inline constexpr std::string_view kNotifyRowTemplate = "notifyElem";
void registerNotifyRowTemplate(Engine& engine);

}  // namespace rot::game
