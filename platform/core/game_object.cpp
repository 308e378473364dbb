/*
 * Keeps the scene tree's links, activation flags and change marks consistent, and recycles the
 * memory of its nodes. A child is listed in its parent and a root in the engine, so reordering and
 * re-parenting choose between those two lists by whether parent_ is null. World values are not
 * cached: a query walks up the parents every time. Activation flows the other way, down through
 * refreshActive(), which tells the engine about each object whose effective state flips.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/core/engine.h"

namespace rot {

namespace {

// The address sanitizer sees each block made and freed, to catch a use after the free: no reuse
// under it (the thread sanitizer's runs reuse them).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseBlocks = false;
#else
constexpr bool kReuseBlocks = true;
#endif

// Freed object blocks of this thread, each holding the next: nothing to allocate or free, and
// nothing left to destroy at exit. Bounded, so one burst of objects does not pin its memory.
constexpr std::size_t kKeptBlocks = 4096;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeBlocks = nullptr;
thread_local std::size_t freeCount = 0;

}  // namespace

void* GameObject::operator new(std::size_t size, std::align_val_t align) {
    // Only a request of exactly sizeof(GameObject) may take a kept block, since the list does not
    // record sizes.
    if (kReuseBlocks && size == sizeof(GameObject) && freeBlocks) {
        FreeBlock* block = freeBlocks;
        freeBlocks = block->next;
        --freeCount;
        return block;
    }
    return ::operator new(size, align);
}

void GameObject::operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    if (!block) return;
    if (kReuseBlocks && size == sizeof(GameObject) && freeCount < kKeptBlocks) {
        // The link is built inside the dead block itself, so the list needs no memory of its own.
        // Once 4096 blocks are kept, further ones go to the global operator delete.
        freeBlocks = ::new (block) FreeBlock{freeBlocks};
        ++freeCount;
        return;
    }
    ::operator delete(block, align);
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {
    id_ = detail::registerObject(this);
}

GameObject::~GameObject() {
    // The body runs before components_ is destroyed, so handles to these components already
    // resolve to null while their destructors run.
    for (auto& c : components_) detail::releaseComponent(c->id_);
    detail::releaseObject(id_);
}

void GameObject::markChanged() {
    if (changeMarked_ || destroyed_ || !engine_->trackChanges_) return;
    changeMarked_ = true;
    // A handle is stored, not a pointer, so an entry whose object is destroyed before the marks
    // are cleared reads as null instead of dangling.
    engine_->changed_.push_back(handle());
}

void GameObject::setLayer(int layer) {
    markChanged();
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    markChanged();
    activeSelf_ = active;
    // A root has no parent to hide it, so it counts as being under an active one. Under an
    // inactive parent, switching activeSelf_ on leaves the effective state false and the engine is
    // not told.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    // Unchanged here, unchanged below: a hidden child's subtree is not walked again.
    if (now == activeInHierarchy_) return;
    // The flag must be set before the children are visited, because each child works out its own
    // state from it.
    activeInHierarchy_ = now;
    engine_->activationChanged(*this, now);
    for (GameObject* c : children_) c->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::child(long long i) const {
    if (i < 0 || static_cast<unsigned long long>(i) >= children_.size()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Consumes one name per turn: for "a/b" the first turn finds a among this object's children, the
// second finds b among a's. There is no backtracking: if the first a has no b, a later sibling
// also named a is not tried.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves the starting object, and that gives nullptr rather than the
    // object itself.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::findDeep(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
        if (GameObject* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(long long index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The size is read after the erase, so it is the last valid position: of 4 siblings, index 9
    // becomes 3 and the object lands last. setAsLastSibling() relies on this clamp.
    const long long clamped = std::clamp<long long>(index, 0, static_cast<long long>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void GameObject::setAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    setSiblingIndex(static_cast<long long>(list.size()));
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::detachFromParent() {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    // Moving an object under itself or a descendant would close a loop, and the walks up the
    // parents would never end.
    if (destroyed_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    if (newParent && newParent->destroyed_) return;
    markChanged();
    // The world pose has to be read while the old parent chain is still linked.
    const Vec3 worldPos = worldPosition();
    const float worldRot = worldRotation();
    const Vec2 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_->roots_).push_back(this);
    if (keepWorld) {
        setWorldPosition(worldPos);
        setWorldRotation(worldRot);
        // Undoes the new parent's scale: a world scale of 6 under a parent scale of 2 becomes a
        // local 3. A zero parent scale cannot be divided out, so the world scale is stored as it
        // is.
        const Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
        transform_.localScale.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        transform_.localScale.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    }
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

Affine2 GameObject::worldMatrix() const {
    Affine2 m = transform_.localMatrix();
    // Ancestors multiply from the left, so a point passes through this object's transform first
    // and the root's last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->transform_.localMatrix() * m;
    return m;
}

Vec3 GameObject::worldPosition() const {
    Vec2 p = transform_.localPosition.xy();
    float z = transform_.localPosition.z;
    // localPosition is already in the parent's space, so the object's own rotation and scale play
    // no part. z is summed, untouched by any parent's rotation or scale.
    for (const GameObject* o = parent_; o; o = o->parent_) {
        p = o->transform_.localMatrix().apply(p);
        z += o->transform_.localPosition.z;
    }
    return {p.x, p.y, z};
}

void GameObject::setWorldPosition(Vec3 p) {
    markChanged();
    if (!parent_) {
        transform_.localPosition = p;
        return;
    }
    const Vec2 local = parent_->worldMatrix().inverse().apply(p.xy());
    // Mirrors the summed z of worldPosition(): with the parent at z 5, a requested 7 is stored as
    // 2.
    const float parentZ = parent_->worldPosition().z;
    transform_.localPosition = {local.x, local.y, p.z - parentZ};
}

float GameObject::worldRotation() const {
    float r = transform_.localEuler.z;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->transform_.localEuler.z;
    return r;
}

void GameObject::setWorldRotation(float degrees) {
    markChanged();
    // World rotation is the sum of the z angles up the chain, so a requested 90 under a parent at
    // 30 stores 60. The result is not wrapped into 0..360.
    transform_.localEuler.z = degrees - (parent_ ? parent_->worldRotation() : 0.0f);
}

Vec2 GameObject::lossyScale() const {
    Vec2 s{transform_.localScale.x, transform_.localScale.y};
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->transform_.localScale.x;
        s.y *= o->transform_.localScale.y;
    }
    return s;
}

GameObject::WorldPose GameObject::worldPose() const {
    WorldPose w{transform_.localPosition,
                transform_.localEuler.z,
                {transform_.localScale.x, transform_.localScale.y}};
    Vec2 p = w.position.xy();
    for (const GameObject* o = parent_; o; o = o->parent_) {
        p = o->transform_.localMatrix().apply(p);
        w.position.z += o->transform_.localPosition.z;
        w.rotation += o->transform_.localEuler.z;
        w.scale.x *= o->transform_.localScale.x;
        w.scale.y *= o->transform_.localScale.y;
    }
    w.position.x = p.x;
    w.position.y = p.y;
    return w;
}

RectTransform& GameObject::rect() {
    if (!rect_) rect_ = std::make_unique<RectTransform>();
    return *rect_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner, the id and the place in components_ are all set before the engine hears of the
    // component, so it is complete by then.
    c.object_ = this;
    c.id_ = detail::registerComponent(&c);
    components_.push_back(std::move(component));
    engine_->componentAdded(c);
}

void GameObject::markDestroyed() {
    if (destroyed_) return;
    // Children go first, so a subtree is deactivated from its leaves up. Each object reports its
    // own deactivation here, without refreshActive().
    for (GameObject* c : children_) c->markDestroyed();
    const bool wasActive = activeInHierarchy_;
    destroyed_ = true;
    activeInHierarchy_ = false;
    if (wasActive) engine_->activationChanged(*this, false);
    for (auto& c : components_) {
        c->destroyed_ = true;
        // Handles are retired only after the engine has been told of the deactivation, so they
        // still resolve during that call.
        detail::retireComponent(c->id_);
    }
    detail::retireObject(id_);
}

}  // namespace rot
