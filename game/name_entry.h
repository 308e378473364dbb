// NameEntry: the name-entry window as its openers reach it (the inventory's nickname button and
// the clan list's create button). The name window provides it.
#pragma once

#include <string_view>

namespace rot::game {

class NameEntry {
  public:
    virtual ~NameEntry() = default;
    // Opens the window for a new nickname ("nickname") or a new clan's name ("clan"); any other
    // kind keeps the texts it showed.
    virtual void saveNicknameOpen(std::string_view type) = 0;
};

}  // namespace rot::game
