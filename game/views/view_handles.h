// Two small helpers of the code that builds panels: the handle of what was just built, and an
// object hidden as it is built.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace rot::game::views {

inline ObjectHandle h(GameObject& o) {
    return o.handle();
}
template <class C>
ObjectHandle h(C& component) {
    return component.gameObject().handle();
}

inline GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

}  // namespace rot::game::views
