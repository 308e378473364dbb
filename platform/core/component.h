// Component: behaviour attached to a GameObject.
//
// Lifecycle, as a 2D engine runs it:
//   awake()      once, when the component is added to an object that is active in the hierarchy,
//                else when the object first becomes active;
//   onEnable()   after awake and whenever the component becomes enabled on an active object;
//   start()      once, before the first fixed step or update in which it is active and enabled;
//   fixedUpdate() every fixed step, update() every frame, lateUpdate() after all updates;
//   onDisable()  when it stops being active and enabled (also before onDestroy);
//   onDestroy()  at the end of the frame in which it or its object was destroyed, or at scene end.
// Components on inactive objects, disabled components and destroyed ones do not tick.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>

#include "platform/core/handle.h"

namespace rot {

class Engine;
class GameObject;
class Routine;
struct Collision;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    detail::SlotId slotId() const { return id_; }

    // Runs a routine owned by this component: it runs at once up to its first wait and ends when
    // this component or its object is destroyed, or its object is deactivated.
    void startRoutine(Routine routine);
    // Ends every routine this component owns.
    void stopAllRoutines();

    // Physics contacts, delivered after the fixed step in which they began or ended.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(const Collision&) {}
    virtual void onTriggerExit(const Collision&) {}

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The engine calls these only on components whose class overrides them: the base versions
    // mark the component, and the engine stops calling that pass on it.
    virtual void fixedUpdate() { noTick_ |= kNoFixedUpdate; }
    virtual void update() { noTick_ |= kNoUpdate; }
    virtual void lateUpdate() { noTick_ |= kNoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class GameObject;
    friend class Engine;

    static constexpr unsigned char kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;

    GameObject* object_ = nullptr;
    detail::SlotId id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    bool destroyCalled_ = false;
    unsigned char noTick_ = 0;  // the passes this component's class has no step for
    unsigned char listed_ = 0;  // the passes whose list holds it
    uint64_t order_ = 0;        // creation order, which every pass keeps
};

template <class T>
Handle<T>::Handle(const T* component) : id_(component ? component->slotId() : detail::SlotId{}) {}

}  // namespace rot
