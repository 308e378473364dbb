// Generational handles for scene objects and components.
//
// A handle is an index and a generation, passed by value; a default handle is null. It reads as
// empty (get() returns nullptr) from the moment its object or component is destroyed, also when the
// slot is later reused. Anything kept across frames holds a handle, never a raw pointer; a raw
// pointer from get() is good until the end of the current frame.
#pragma once

#include <cstdint>
#include <type_traits>

namespace rot {

class GameObject;
class Component;

namespace detail {
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: null
    constexpr bool operator==(const SlotId&) const = default;
};
// Process-wide slot tables, used on the main thread only.
SlotId registerObject(GameObject* object);
void retireObject(SlotId id);   // handle reads empty from now on
void releaseObject(SlotId id);  // slot may be reused
GameObject* resolveObject(SlotId id);
SlotId registerComponent(Component* component);
void retireComponent(SlotId id);
void releaseComponent(SlotId id);
Component* resolveComponent(SlotId id);
}  // namespace detail

class ObjectHandle {
  public:
    constexpr ObjectHandle() = default;
    explicit ObjectHandle(const GameObject* object);
    GameObject* get() const { return detail::resolveObject(id_); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNull() const { return id_.generation == 0; }
    bool operator==(const ObjectHandle& o) const { return id_ == o.id_; }
    void reset() { id_ = {}; }

  private:
    detail::SlotId id_;
};

template <class T>
class Handle {
    static_assert(std::is_base_of_v<Component, T>, "Handle<T> refers to a component type");

  public:
    constexpr Handle() = default;
    Handle(const T* component);  // NOLINT: implicit from a component pointer is the common case
    T* get() const { return static_cast<T*>(detail::resolveComponent(id_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    void reset() { id_ = {}; }

  private:
    detail::SlotId id_;
};

}  // namespace rot
