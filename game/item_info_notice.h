// ItemInfoNotice: the item information window showing a notice of the game's own (a title and a
// text) in its normal layout, without its details block, guarded against clicks for its first
// 0.3 s like every opening. The items layer provides it; without it nobody shows the notice.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include <string>

namespace rot::game {

class ItemInfoNotice {
  public:
    virtual ~ItemInfoNotice() = default;
    virtual void showNotice(std::string title, std::string text) = 0;
};

}  // namespace rot::game
