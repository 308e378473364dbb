// ObjectRegistry: the world objects near the local player, by id. Each entry is an object
// container carrying objectScript; there is no size limit. The removal messages take entries out;
// the object records fill it.
#pragma once

#include <cstdint>
#include <map>

#include "platform/core/handle.h"

namespace rot::world {

class ObjectRegistry {
  public:
    // Live object containers by object id (ids are read exactly, so 64-bit here).
    std::map<int64_t, ObjectHandle> objectsList;
};

}  // namespace rot::world
