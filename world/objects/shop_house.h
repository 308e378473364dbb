// ShopHouse: the component of a trader's house. Its quest mark hides while the setting "npc" is 1
// (the quests write it); the setting is read when the house starts and then every 5 s.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot::world {

class ShopHouse final : public Component {
  public:
    ObjectHandle mark;
    float timer = kPeriod;

    static constexpr float kPeriod = 5.0f;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    void readSetting();
};

}  // namespace rot::world
