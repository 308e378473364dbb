// UserPlayer: a ground tile drawn in one of three variants, picked at random when it is made.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot::world {

class UserPlayer : public Component {
  public:
    ObjectHandle tile1, tile2, tile3;

  protected:
    void start() override;
};

}  // namespace rot::world
