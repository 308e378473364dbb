/*
 * Passes a component's enable switch and routine calls on to the engine of its object, which runs
 * the callbacks.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot {

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ already holds the new value here, and onEnable() or onDisable() runs inside this
    // call.
    if (object_ && !destroyed_) object_->engine().callEnableState(*this);
}

void Component::startRoutine(Routine routine) {
    engine().routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

}  // namespace rot
