/*
 * Owns the game objects and drives them through scenes, fixed steps and frames. frame() advances
 * time, runs the fixed steps that are due, then updates, routines and late updates, and ends by
 * freeing what was destroyed and switching scenes. Destruction has two stages: destroy() marks at
 * once, while freeDestroyed() later calls onDestroy and frees the memory. Templates are built
 * under an inactive staging object, and enabled components sit in one list per pass, kept in
 * creation order.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "platform/base/log.h"

namespace rot {

Engine::Engine(EngineConfig config) : config_(config), routines_(*this) {
    // Template roots are built under this inactive holder, so nothing in them wakes up before it
    // reaches its real parent (a template instantiated under an inactive pool stays dormant).
    auto staging = std::unique_ptr<GameObject>(new GameObject(*this, "__staging"));
    staging->activeSelf_ = false;
    staging_ = staging.get();
    // Owned through objects_ but not entered in roots_, so the searches and the root loop in
    // unloadAll() do not meet it.
    objects_.push_back(std::move(staging));
}

Engine::~Engine() {
    // Comes first so that onDisable() and onDestroy() run while the systems and services still
    // exist.
    unloadAll();
    routines_.clear();
    staging_ = nullptr;
    objects_.clear();
    systems_.clear();
    services_.clear();
    while (!owned_.empty()) owned_.pop_back();
}

GameObject& Engine::create(std::string name, GameObject* parent) {
    if (parent && parent->destroyed_) parent = nullptr;
    // While a template builder runs, an object without a parent goes under staging_ and takes its
    // inactive state, so components added to it do not awake yet.
    if (!parent && buildDepth_ > 0) parent = staging_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *owned;
    objects_.push_back(std::move(owned));
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return o;
}

void Engine::clearChangeMarks() {
    // The list keeps handles because an object may have been freed since it was marked; those are
    // skipped.
    for (const ObjectHandle& h : changed_)
        if (GameObject* o = h.get()) o->changeMarked_ = false;
    changed_.clear();
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed_ || &object == staging_) return;
    // Zero, negative, infinite and NaN delays fall through to destruction now. A delayed entry
    // keeps a handle, since the object may be gone by the time it is due.
    if (delaySeconds > 0 && std::isfinite(delaySeconds)) {
        delayed_.push_back({object.handle(), time_ + delaySeconds});
        return;
    }
    object.detachFromParent();
    object.markDestroyed();
    graveyard_.push_back(&object);
}

void Engine::destroy(Component& c) {
    if (c.destroyed_) return;
    // onDisable() runs before the component is marked destroyed and its id retired. The memory
    // itself stays until freeDestroyed().
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    c.destroyed_ = true;
    detail::retireComponent(c.id_);
    deadComponents_.push_back(&c);
}

void Engine::destroyChildren(GameObject& object) {
    // Walks a copy, because destroy() detaches each child from this object's list.
    const std::vector<GameObject*> kids = object.children_;
    for (GameObject* k : kids) destroy(*k);
}

namespace {
// Searches depth first in list order, so a match deep under the first root wins over the second
// root itself. An inactive object is skipped with everything below it.
GameObject* findActive(const std::vector<GameObject*>& list, std::string_view name) {
    for (GameObject* o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) return o;
        if (GameObject* g = findActive(o->children(), name)) return g;
    }
    return nullptr;
}
void collectTagged(const std::vector<GameObject*>& list, std::string_view tag,
                   std::vector<GameObject*>& out, bool firstOnly) {
    for (GameObject* o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->tag() == tag) {
            out.push_back(o);
            if (firstOnly) return;
        }
        collectTagged(o->children(), tag, out, firstOnly);
        // Ends the outer levels of the recursion once an inner one has found a match.
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* Engine::find(std::string_view name) const {
    return findActive(roots_, name);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    collectTagged(roots_, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    collectTagged(roots_, tag, out, false);
    return out;
}

// ---- templates ----

void Engine::registerTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::hasTemplate(std::string_view name) const {
    return templates_.count(std::string(name)) != 0;
}

GameObject* Engine::instantiate(std::string_view templateName, GameObject* parent,
                                Vec3 worldPosition, float rotationDeg) {
    auto it = templates_.find(std::string(templateName));
    if (it == templates_.end()) {
        log::error("instantiate: no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    if (parent && parent->destroyed_) parent = nullptr;
    // A depth and not a flag, because a builder may instantiate other templates itself.
    ++buildDepth_;
    GameObject* root = nullptr;
    try {
        root = &it->second(*this);
    } catch (const std::exception& e) {
        // The exception stops here with root still null, so buildDepth_ drops back and half-built
        // objects still leave the staging holder below.
        log::error("instantiate \"" + std::string(templateName) + "\": " + e.what());
    }
    --buildDepth_;
    // Whatever the builder left at the top level leaves the staging holder now.
    const std::vector<GameObject*> staged = staging_->children_;
    for (GameObject* o : staged)
        if (o != root) o->setParent(buildDepth_ > 0 ? staging_ : nullptr, false);
    if (!root) return nullptr;
    root->templateName_ = std::string(templateName);
    root->setParent(parent ? parent : (buildDepth_ > 0 ? staging_ : nullptr), false);
    // Set after the parent, because the pose is given in world space.
    root->setWorldPosition(worldPosition);
    root->setWorldRotation(rotationDeg);
    return root;
}

// Builds a fresh object from the original's template at the original's world pose. Changes made to
// the original since it was built are not carried over.
GameObject* Engine::instantiateCopy(const GameObject& original, GameObject* parent) {
    if (original.templateName_.empty()) {
        log::error("instantiateCopy: \"" + original.name_ + "\" was not made from a template");
        return nullptr;
    }
    return instantiate(original.templateName_, parent, original.worldPosition(),
                       original.worldRotation());
}

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.count(std::string(name)) != 0;
}

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::error("loadScene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Only records the name; endOfFrame() makes the switch, so the current scene finishes its
    // frame. A second request before then replaces the first.
    pendingScene_ = std::string(name);
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    auto it = scenes_.find(std::string(name));
    if (it == scenes_.end()) {
        log::error("loadScene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Drops any earlier request before the builder runs, so one made by the builder itself stays
    // pending for the end of a frame.
    pendingScene_.clear();
    unloadAll();
    sceneName_ = std::string(name);
    ++sceneLoads_;
    log::info("scene: " + sceneName_);
    it->second(*this);
    return true;
}

void Engine::unloadAll() {
    for (EngineSystem* s : systems_) s->sceneUnloading(*this);
    delayed_.clear();
    // A copy, because destroy() takes each root out of roots_.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) destroy(*r);
    if (staging_) destroyChildren(*staging_);
    freeDestroyed();
}

size_t Engine::nextServiceSlot() {
    // One counter for the whole process. Relaxed order is enough, since only the uniqueness of the
    // number matters.
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// ---- lifecycle ----

void Engine::componentAdded(Component& c) {
    // Must be set before callEnableState(), because tickOn() copies it into the list entries.
    c.order_ = ++componentsMade_;
    if (c.object_->activeInHierarchy_) callEnableState(c);
}

void Engine::tickOn(Component& c) {
    for (TickList* list : {&fixedTicking_, &updating_, &lateUpdating_}) {
        // Skips a pass the class has no step for, and one whose list still holds the component, so
        // it never gets a second entry there.
        if ((c.noTick_ | c.listed_) & list->pass) continue;
        std::vector<Ticker>& e = list->entries;
        // Appending keeps a list ordered only if it was fully ordered and the newcomer is the
        // youngest. With orders 3 and 7 listed, adding 9 raises sorted to 3, while adding 5 leaves
        // it at 2 for putInOrder() to mend.
        const bool inOrder = list->sorted == e.size() && (e.empty() || e.back().order < c.order_);
        e.push_back({&c, c.order_});
        if (inOrder) list->sorted = e.size();
        c.listed_ |= list->pass;
    }
}

// Sorts only the tail and merges it with the ordered prefix. Orders 3, 7, 9, 5, 4 with sorted at 3
// give a tail of 4, 5 and a result of 3, 4, 5, 7, 9.
void Engine::putInOrder(TickList& list) {
    std::vector<Ticker>& e = list.entries;
    if (list.sorted == e.size()) return;
    const auto byOrder = [](const Ticker& a, const Ticker& b) { return a.order < b.order; };
    const auto tail = e.begin() + static_cast<std::ptrdiff_t>(list.sorted);
    std::sort(tail, e.end(), byOrder);
    // Merged through a buffer the list keeps, so a step that only switches components off and
    // on again allocates nothing.
    list.scratch.clear();
    list.scratch.reserve(e.size());
    std::merge(e.begin(), tail, tail, e.end(), std::back_inserter(list.scratch), byOrder);
    e.swap(list.scratch);
    list.sorted = e.size();
}

namespace {
// Removes the entries `gone` picks, keeping the others' order and the length of the ordered
// prefix among them.
template <class T, class Gone>
void eraseInOrder(std::vector<T>& e, size_t& sorted, Gone gone) {
    // kept never passes i, so entries move down in place. Dropping the second and fourth of five
    // entries with sorted at 3 leaves three entries with sorted at 2.
    size_t kept = 0, sortedKept = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (gone(e[i])) continue;
        if (i < sorted) ++sortedKept;
        e[kept++] = e[i];
    }
    e.resize(kept);
    sorted = sortedKept;
}
}  // namespace

// Takes components that are about to be freed out of all three lists, so no entry is left pointing
// at freed memory. The caller's vector is reordered by address for the binary search.
void Engine::dropFromLists(std::vector<Component*>& listed) {
    if (listed.empty()) return;
    std::sort(listed.begin(), listed.end());
    // By pointer only: the entries' components are not read, most of them are cold.
    for (TickList* list : {&fixedTicking_, &updating_, &lateUpdating_})
        eraseInOrder(list->entries, list->sorted, [&](const Ticker& t) {
            return std::binary_search(listed.begin(), listed.end(), t.component);
        });
    for (Component* c : listed) c->listed_ = 0;
}

// Brings the callbacks in line with the component's present state. enabledCalled_ remembers which
// of onEnable() and onDisable() ran last, so a call with nothing changed does nothing. A disabled
// component on an active object still gets awake().
void Engine::callEnableState(Component& c) {
    if (c.destroyed_) return;
    const bool active = c.object_->activeInHierarchy_;
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_) return;
    }
    if (active && c.enabled_ && !c.enabledCalled_) {
        // Set before onEnable() runs, so a component that disables itself there gets its
        // onDisable() at once.
        c.enabledCalled_ = true;
        tickOn(c);
        c.onEnable();
        // A component may be queued more than once or be switched off before its turn;
        // runPendingStarts() checks for both.
        if (!c.started_ && !c.destroyed_) pendingStart_.push_back(&c);
    } else if ((!active || !c.enabled_) && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Engine::activationChanged(GameObject& object, bool) {
    // Index loop: awake() may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) callEnableState(*object.components_[i]);
}

void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // start() may queue more components, so the batch is taken out first and the outer loop
        // goes on until no newcomers are left.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component that is inactive now leaves the queue unstarted; callEnableState()
            // queues it again when it is next enabled.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

namespace {
constexpr size_t kTickAhead = 4;
}

// Steps one list in creation order, then removes the entries no longer needed. Switching a
// component off leaves its entry in place until a walk passes it. A class without an override is
// stepped once: the base method sets its noTick_ bit, and the entry goes.
template <class F>
void Engine::forEachTicking(TickList& list, F&& f) {
    putInOrder(list);
    // Components that come during the pass wait for the next one.
    const size_t n = list.entries.size();
    bool drop = false;
    // The bound holds if a step ever unloads the scene under the walk.
    for (size_t i = 0; i < n && i < list.entries.size(); ++i) {
        // Most steps are short and their component is cold: ask for the next ones early.
        if (i + kTickAhead < n)
            if (const Component* next = list.entries[i + kTickAhead].component)
                __builtin_prefetch(next);
        // Read by index on each turn, because a step may add components and so move the vector's
        // storage.
        Component* c = list.entries[i].component;
        if (!c) continue;
        // Switched off and on again before the walk came by: it kept its place.
        if (c->enabledCalled_ && c->started_) f(*c);
        if (!c->enabledCalled_ || (c->noTick_ & list.pass)) {
            // Clearing the bit lets tickOn() list the component again. The entry is only nulled
            // here, since erasing it during the walk would shift the ones still to come.
            c->listed_ &= static_cast<unsigned char>(~list.pass);
            list.entries[i].component = nullptr;
            drop = true;
        }
    }
    if (drop) eraseInOrder(list.entries, list.sorted, [](const Ticker& t) { return !t.component; });
}

// ---- the loop ----

void Engine::frame(double realSeconds) {
    double dt = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0.0;
    // The cap also bounds how many fixed steps one long frame can add.
    dt = std::min(dt, static_cast<double>(config_.maxFrameTime));
    ++frameCount_;
    time_ += dt;

    for (EngineSystem* s : systems_) s->beginFrame(*this);
    assets_.tick();
    for (EngineSystem* s : systems_) s->beforeFixedSteps(*this);

    accumulator_ += dt;
    const double step = config_.fixedStep;
    // The tolerance accepts a sum that rounding left just short of a step. With a step of 0.02 and
    // 0.05 accumulated, two steps run and about 0.01 carries over.
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        stepFixed(1);
    }
    // The tolerance can leave the sum slightly below zero.
    if (accumulator_ < 0) accumulator_ = 0;

    // Set after the fixed steps, which leave their own step length in deltaTime_.
    deltaTime_ = static_cast<float>(dt);
    // Needed again here for components enabled during the last fixed step, and for frames in which
    // no step was due.
    runPendingStarts();
    forEachTicking(updating_, [](Component& c) { c.update(); });
    routines_.tick();
    for (EngineSystem* s : systems_) s->beforeLateUpdate(*this);
    forEachTicking(lateUpdating_, [](Component& c) { c.lateUpdate(); });
    for (EngineSystem* s : systems_) s->afterLateUpdate(*this);
    // Comes before drawing, so a scene requested during this frame is already loaded when the
    // systems draw.
    endOfFrame();
    for (EngineSystem* s : systems_) s->draw(*this);
}

void Engine::stepFixed(int n) {
    for (int i = 0; i < n; ++i) {
        // Inside the loop, so a component enabled in one step is started before its fixedUpdate()
        // in the next.
        runPendingStarts();
        inFixedStep_ = true;
        deltaTime_ = config_.fixedStep;
        ++fixedStepCount_;
        forEachTicking(fixedTicking_, [](Component& c) { c.fixedUpdate(); });
        for (EngineSystem* s : systems_) s->afterFixedStep(*this);
        inFixedStep_ = false;
    }
}

void Engine::endOfFrame() {
    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        // Entries still waiting move to the front in their old order. The due ones are taken out
        // before any is destroyed, because onDisable() may add new delayed entries.
        auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                           [&](const DelayedDestroy& d) { return d.when > time_; });
        due.assign(split, delayed_.end());
        delayed_.erase(split, delayed_.end());
        for (auto& d : due)
            if (GameObject* o = d.object.get()) destroy(*o);
    }
    freeDestroyed();
    if (!pendingScene_.empty()) {
        // A copy, because loadSceneNow() takes a view and clears pendingScene_ before it last uses
        // the name.
        const std::string name = pendingScene_;
        loadSceneNow(name);
    }
}

// Gathers the subtrees of destroyed objects, calls onDestroy(), clears the plain pointers to their
// components from the lists, and only then releases memory.
void Engine::freeDestroyed() {
    auto callDestroy = [](Component& c) {
        // A component destroyed by itself may also belong to a destroyed object and be reached
        // twice; the flag keeps onDestroy() to one call.
        if (c.destroyCalled_) return;
        c.destroyCalled_ = true;
        c.onDestroy();
    };
    // onDestroy may destroy more; loop until nothing is left.
    while (!graveyard_.empty() || !deadComponents_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(graveyard_);
        std::vector<Component*> comps;
        comps.swap(deadComponents_);

        std::vector<GameObject*> stack(roots.begin(), roots.end());
        std::vector<GameObject*> all;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // A parent is listed before its children, and the last child before the first, which
            // is also the order of their onDestroy() calls.
            all.push_back(o);
            for (GameObject* k : o->children_) stack.push_back(k);
        }
        for (GameObject* o : all)
            for (size_t i = 0; i < o->components_.size(); ++i) callDestroy(*o->components_[i]);
        for (Component* c : comps) callDestroy(*c);

        std::vector<Component*> listed;
        for (Component* c : comps)
            if (c->listed_) listed.push_back(c);
        for (GameObject* o : all)
            for (const auto& c : o->components_)
                if (c->listed_) listed.push_back(c.get());
        dropFromLists(listed);
        // The start queue holds plain pointers, so destroyed components must leave it before their
        // memory goes.
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        for (Component* c : comps) {
            GameObject* owner = c->object_;
            if (owner->destroyed_) continue;  // goes with its object below
            // Must come before the erase, which frees the component that id_ is read from.
            detail::releaseComponent(c->id_);
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* o : all) o->children_.clear();
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->destroyed_; });
    }
}

}  // namespace rot
