// GameObject: a named node of the scene tree with a transform, ordered children and components.
//
// Objects are made by Engine::create() (or by a template) and owned by the engine. destroy()
// detaches the object from its parent at once, so sibling indices are right in the same handler;
// its handles read empty at once; the memory and the components' onDestroy() go at the end of the
// frame. Inactive objects (activeSelf false, or under an inactive parent) do not tick.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace rot {

class Engine;

namespace detail {
// `c` as a T, or null. A final class is matched by its exact type: one comparison in place of a
// walk through the class hierarchy for each component passed over.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

class alignas(64) GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return *engine_; }
    ObjectHandle handle() const { return ObjectHandle(this); }
    detail::SlotId slotId() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);  // clamped to 0..31
    // The template this object was instantiated from ("" when built by hand).
    const std::string& templateName() const { return templateName_; }

    // Activation. activeSelf is the object's own flag (what "shown" means for a panel);
    // activeInHierarchy also needs every ancestor active, and decides ticking.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // The child at index i, or nullptr when i is out of range (indices often come from servers).
    GameObject* child(long long i) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by name, or by a path of names "a/b/c"; direct children first, inactive ones
    // included; nullptr when absent.
    GameObject* find(std::string_view pathOrName) const;
    // The first descendant (depth first, inactive included) with this name.
    GameObject* findDeep(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(long long index);  // clamped to the valid range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Moves the object under a new parent (nullptr: to the scene root), as the last child. With
    // keepWorld the world position, rotation and scale stay as they were.
    void setParent(GameObject* newParent, bool keepWorld = true);
    bool isDescendantOf(const GameObject* ancestor) const;

    // Transform.
    // The non-const accessor marks the object changed (see Engine::trackChanges), so hold the
    // reference only while writing through it.
    Transform& transform() {
        markChanged();
        return transform_;
    }
    const Transform& transform() const { return transform_; }
    Vec3 localPosition() const { return transform_.localPosition; }
    void setLocalPosition(Vec3 p) {
        markChanged();
        transform_.localPosition = p;
    }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;  // degrees about z
    void setWorldRotation(float degrees);
    Affine2 worldMatrix() const;
    Vec2 lossyScale() const;
    // worldPosition(), worldRotation() and lossyScale() from one walk up the parents.
    struct WorldPose {
        Vec3 position;
        float rotation = 0;
        Vec2 scale;
    };
    WorldPose worldPose() const;

    // The rect transform of a UI object; made on first use.
    RectTransform& rect();
    bool hasRect() const { return rect_ != nullptr; }
    const RectTransform* rectIfAny() const { return rect_.get(); }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    // Self, then each ancestor in turn.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // Self, then descendants depth first; inactive objects only when includeInactive.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = detail::componentAs<T>(c.get())) out.push_back(t);
        for (GameObject* c : children_) c->getAllInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lists the object once with the engine as one whose subtree may have moved, re-parented,
    // (de)activated or changed layer; the setters above call it.
    void markChanged();
    bool changeMarked() const { return changeMarked_; }

    // Objects come and go by the thousand (visuals, bullets): their cache-line-aligned blocks are
    // kept per thread for the next ones instead of going back through the aligned allocator.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept;

  private:
    friend class Engine;
    GameObject(Engine& engine, std::string name);

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void markDestroyed();
    void detachFromParent();

    // What the per-step walks read (up the parents, the pose, the flags) comes first and fills
    // one cache line; the names, read rarely, come after.
    Engine* engine_;
    GameObject* parent_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool changeMarked_ = false;
    Transform transform_;
    detail::SlotId id_;
    std::vector<GameObject*> children_;
    std::unique_ptr<RectTransform> rect_;
    std::string name_;
    std::string tag_;
    std::string templateName_;
    // Last, so the components go first, while the rest of the object still stands.
    std::vector<std::unique_ptr<Component>> components_;
};

inline ObjectHandle::ObjectHandle(const GameObject* object)
    : id_(object ? object->slotId() : detail::SlotId{}) {}

}  // namespace rot
