/*
 * Keeps suspended coroutines in one list and resumes each when its wait is over. A co_await leaves
 * a RoutineWait in the promise; tick() tests it through ready(), clears it and resumes the
 * coroutine. start() takes the handle out of the Routine, so from then on the runner has to
 * destroy the frame.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to find out its type. Both handlers swallow it, so the coroutine reaches its
        // final suspend point and done() becomes true.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

void SecondsAwaiter::await_suspend(Routine::CoHandle h) const {
    RoutineRunner* r = h.promise().runner;
    const double now = r ? r->engine().time() : 0.0;
    // A NaN target would never compare as reached, so a non-finite wait counts as 0. With
    // seconds(0.5f) at time 2.0 the target is 2.5.
    const double s = std::isfinite(seconds) ? seconds : 0.0;
    h.promise().wait = {RoutineWait::Kind::Seconds, now + s, {}};
}

void LoadedAwaiter::await_suspend(Routine::CoHandle h) const {
    RoutineRunner* r = h.promise().runner;
    AssetLoader* loader = r ? &r->engine().assets() : nullptr;
    const AssetHandle a = asset;
    h.promise().wait = {RoutineWait::Kind::Until, 0, [loader, a] {
                            return !loader || loader->status(a) != LoadStatus::Pending;
                        }};
}

RoutineRunner::~RoutineRunner() {
    clear();
}

void RoutineRunner::clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

void RoutineRunner::start(Component& owner, Routine routine) {
    Routine::CoHandle h = routine.release();
    if (!h) return;
    h.promise().runner = this;
    // The body has not run yet, since initial_suspend() always suspends: for an inactive owner not
    // even the first step happens.
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return;
    }
    Entry e{h, owner.slotId(), engine_.frameCount()};
    e.handle.resume();
    if (e.handle.done()) {
        e.handle.destroy();
        return;
    }
    entries_.push_back(e);
}

// Marks entries dead instead of erasing them, so the indices of a running tick() stay valid;
// count() includes them until a tick() erases them.
void RoutineRunner::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == owner.slotId() && e.handle) {
            e.handle.destroy();
            e.handle = {};
            e.dead = true;
        }
}

bool RoutineRunner::ownerAlive(const Entry& e) const {
    Component* c = detail::resolveComponent(e.owner);
    return c && !c->isDestroyed() && c->gameObject().activeInHierarchy();
}

bool RoutineRunner::ready(Entry& e) const {
    RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            // startFrame is the frame of the last resume: suspended in frame 10, ready from frame
            // 11.
            return engine_.frameCount() > e.startFrame;
        case RoutineWait::Kind::Seconds:
            return engine_.time() + 1e-6 >= w.wakeTime;  // float seconds vs double time
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineRunner::tick() {
    // Routines started during this pass are looked at in the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        // A copy, because a resumed routine may start others and the push_back may move the
        // vector's storage.
        Entry e = entries_[i];
        if (!ownerAlive(e)) {
            e.handle.destroy();
            entries_[i].dead = true;
            continue;
        }
        if (!ready(e)) continue;
        // Cleared before resuming, because the routine's next co_await writes its new wait here.
        e.handle.promise().wait = {};
        e.handle.resume();
        // The entry may have been stopped from inside the routine.
        if (entries_[i].dead) continue;
        entries_[i].startFrame = engine_.frameCount();
        if (e.handle.done()) {
            e.handle.destroy();
            entries_[i].dead = true;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace rot
