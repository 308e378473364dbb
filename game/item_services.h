// ItemServices: what the HUD asks of the item windows. The items layer provides it; with no items
// module in the scene nobody does and the callers skip it.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

namespace rot::game {

class ItemServices {
  public:
    virtual ~ItemServices() = default;
    // The "HUD" snapshot: whether the player stands at a trader ("dia" with "shop"). Every
    // snapshot sets it first to false. While it is true a change of the item selection asks the
    // trader's price.
    virtual void setNearSale(bool nearSale) = 0;
    // Uses the item of a slot ("use" {"s": slot}); 1020, the pocket's quick use, sends the task
    // "usePocket" instead. Clears the item selection first.
    virtual void useSlot(int slot) = 0;
};

}  // namespace rot::game
