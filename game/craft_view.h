// CraftView: what the crafting tutorial's arrows read of the craft panel. The items layer's craft
// window provides it; without one the arrows treat the panel as closed.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include <string_view>

namespace rot::game {

class CraftView {
  public:
    virtual bool craftPanelShown() const = 0;
    // The recipe whose details are shown (-1 for none) and the category of the list.
    virtual int shownRecipe() const = 0;
    virtual std::string_view craftCategory() const = 0;

  protected:
    ~CraftView() = default;
};

}  // namespace rot::game
