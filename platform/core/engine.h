// Engine: owns the scene tree, runs the frame loop, and holds the engine-wide systems and services.
//
// One frame, in order:
//   beginFrame (input) -> beforeFixedSteps (network handlers) -> pending starts -> fixed steps
//   (0.02 s each from an accumulator; inside them deltaTime() is the step; after each step the
//   systems' afterFixedStep: physics and contacts) -> pending starts -> update -> routines ->
//   beforeLateUpdate -> late update -> afterLateUpdate -> end of frame (delayed destroys, frees
//   with onDestroy, scene load) -> draw.
// A frame longer than maxFrameTime counts as maxFrameTime, so a stall runs at most
// maxFrameTime / fixedStep fixed steps (16 by default) and the game then catches up no further.
// Everything runs on the thread that calls frame().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace rot {

struct EngineConfig {
    float fixedStep = 0.02f;
    float maxFrameTime = 1.0f / 3.0f;
};

// Builds a template's subtree and returns its root (unparented).
using TemplateBuilder = std::function<GameObject&(Engine&)>;
// Builds a scene's objects.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (their onDestroy run), then the systems in reverse order.
    ~Engine();

    // ---- objects ----
    // A new active object, the last child of parent (or a scene root when parent is nullptr).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its subtree: detached now, freed at the end of the frame (or after
    // delaySeconds of game time). Destroying twice, or a destroyed object, does nothing.
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroy(Component& component);
    void destroyChildren(GameObject& object);
    const std::vector<GameObject*>& roots() const { return roots_; }
    // The first active object with this name, scene roots and their subtrees in order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    size_t objectCount() const { return objects_.size(); }

    // Change marks, off until a consumer turns them on: then every object whose transform,
    // parent, activation or layer is touched (a read through a non-const accessor counts) is
    // marked (GameObject::changeMarked) until the marks are cleared. Its whole subtree may have
    // changed with it.
    void trackChanges() { trackChanges_ = true; }
    bool anyChangeMarked() const { return !changed_.empty(); }
    void clearChangeMarks();

    // ---- templates ----
    void registerTemplate(std::string name, TemplateBuilder builder);
    bool hasTemplate(std::string_view name) const;
    // Builds the template under parent (or at the root) with this world position and z rotation.
    // Unknown names log an error and give nullptr.
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr,
                            Vec3 worldPosition = {}, float rotationDeg = 0);
    // A new copy of an object made from a template (built again from its template).
    GameObject* instantiateCopy(const GameObject& original, GameObject* parent = nullptr);

    // ---- scenes ----
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Requests a scene load at the end of this frame (a second request in the frame replaces the
    // first). Returns false for an unknown scene.
    bool loadScene(std::string_view name);
    // Loads a scene now (start-up; tests).
    bool loadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    int sceneLoadCount() const { return sceneLoads_; }

    // ---- time ----
    double time() const { return time_; }           // game time in seconds
    float deltaTime() const { return deltaTime_; }  // the fixed step inside fixed steps
    float fixedStep() const { return config_.fixedStep; }
    bool inFixedStep() const { return inFixedStep_; }
    long long frameCount() const { return frameCount_; }
    long long fixedStepCount() const { return fixedStepCount_; }
    // The frame rate the program's frame runner caps frames at: 30, or 60 for any other value.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps == 30 ? 30 : 60; }
    int targetFrameRate() const { return targetFrameRate_; }

    // ---- the loop ----
    // Runs one frame that lasted realSeconds.
    void frame(double realSeconds);
    // Runs fixed steps only, n of them (tests that think in steps).
    void stepFixed(int n);

    // ---- systems and services ----
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(system.get());
        setService(serviceSlot<T>(), system.get());
        owned_.push_back(std::unique_ptr<void, void (*)(void*)>(
            system.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    // A service the engine does not own (it must outlive the engine), or owns.
    template <class T>
    void provide(T& service) {
        setService(serviceSlot<T>(), &service);
    }
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        setService(serviceSlot<T>(), service.get());
        owned_.push_back(std::unique_ptr<void, void (*)(void*)>(
            service.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    // The service registered under T, or nullptr.
    template <class T>
    T* service() const {
        const size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    // The service registered under T, else `own`, made on first use as a Fallback (a scene
    // component that can run without the program's service, e.g. in a small test).
    template <class T, class Fallback = T>
    T& serviceOr(std::unique_ptr<T>& own) const {
        if (T* s = service<T>()) return *s;
        if (!own) own = std::make_unique<Fallback>();
        return *own;
    }

    AssetLoader& assets() { return assets_; }
    RoutineRunner& routines() { return routines_; }

  private:
    friend class GameObject;
    friend class Component;

    void runPendingStarts();
    // A pass's list holds only components that are active and enabled (and may tick): most of a
    // scene sleeps in pools and hidden panels, and walking those costs a cache miss each. One
    // leaves lazily, when the walk finds it switched off; it comes back at the end and the list is
    // put back in creation order before the next walk.
    struct Ticker {
        Component* component;  // null: left during this walk
        uint64_t order;
    };
    struct TickList {
        std::vector<Ticker> entries;
        size_t sorted = 0;            // entries[0, sorted) are in creation order
        unsigned char pass;           // the Component::kNo* bit of this pass
        std::vector<Ticker> scratch;  // kept for putting the list in order
    };
    template <class F>
    void forEachTicking(TickList& list, F&& f);
    void tickOn(Component& c);
    void putInOrder(TickList& list);
    void dropFromLists(std::vector<Component*>& listed);  // sorts `listed`
    void endOfFrame();
    void freeDestroyed();
    void unloadAll();
    void componentAdded(Component& c);
    void activationChanged(GameObject& object, bool nowActive);
    void callEnableState(Component& c);

    EngineConfig config_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // The ticking components of each pass, in creation order; one leaves a pass's list once it
    // is seen to have no step of that kind, or to be switched off.
    TickList fixedTicking_{{}, 0, Component::kNoFixedUpdate, {}};
    TickList updating_{{}, 0, Component::kNoUpdate, {}};
    TickList lateUpdating_{{}, 0, Component::kNoLateUpdate, {}};
    uint64_t componentsMade_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> graveyard_;  // destroyed roots of subtrees, freed at end of frame
    std::vector<Component*> deadComponents_;
    struct DelayedDestroy {
        ObjectHandle object;
        double when;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<ObjectHandle> changed_;  // the marked objects, each once
    bool trackChanges_ = false;
    GameObject* staging_ = nullptr;  // inactive holder for template roots while they are built
    int buildDepth_ = 0;

    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    int sceneLoads_ = 0;

    double time_ = 0;
    double accumulator_ = 0;
    float deltaTime_ = 0;
    bool inFixedStep_ = false;
    long long frameCount_ = 0;
    long long fixedStepCount_ = 0;
    int targetFrameRate_ = 60;

    std::vector<EngineSystem*> systems_;
    // By a number per service type, taken on its first use: components ask for their services
    // as they switch on and off, thousands of times a step, and a hash of the type's name costs.
    std::vector<void*> services_;
    static size_t nextServiceSlot();
    template <class T>
    static size_t typeSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    template <class T>
    static size_t serviceSlot() {
        return typeSlot<std::remove_cv_t<T>>();
    }
    void setService(size_t slot, void* service) {
        if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    std::vector<std::unique_ptr<void, void (*)(void*)>> owned_;
    AssetLoader assets_;
    RoutineRunner routines_;
};

}  // namespace rot
