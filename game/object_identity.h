// ObjectIdentity: the id of a world object, as a shot report names it. The world's object
// component implements it on every object container; the aim step reaches it from the collider a
// shot hit, through the collider's parents.
#pragma once

#include <cstdint>

namespace rot::game {

class ObjectIdentity {
  public:
    virtual ~ObjectIdentity() = default;
    virtual int64_t objectId() const = 0;
};

}  // namespace rot::game
