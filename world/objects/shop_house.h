// ShopHouse: the component of the trader's house. It writes the house's two captions when the
// visual first runs (npc_captions.h), and its quest mark hides once the setting "npc" is 1 (the
// quests write it): read then, at the first step and every 5 s after. A hidden mark stays hidden.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/text_mesh.h"

namespace rot::world {

class ShopHouse final : public Component {
  public:
    Handle<TextMesh> shopText, shopkeeperText;
    ObjectHandle mark;
    float timer = 0;

    static constexpr float kPeriod = 5.0f;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    void readSetting();
};

}  // namespace rot::world
