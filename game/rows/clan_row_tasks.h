// ClanRowTasks: the list-row tasks of the clan member actions panel ("clanOption" and its four
// action buttons). The dispatcher hands them over while connected; the module that builds the
// panel provides it.
#pragma once

#include <cstdint>
#include <string_view>

namespace rot::game {

class ClanRowTasks {
  public:
    virtual ~ClanRowTasks() = default;
    // Does nothing for a task that is not one of the panel's.
    virtual void clanRowClicked(std::string_view task, int64_t id, std::string_view string2,
                                std::string_view string3, std::string_view string4) = 0;
};

}  // namespace rot::game
