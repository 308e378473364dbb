// EngineSystem: an engine-wide module (input, network, physics, drawing, UI) that the frame loop
// calls at fixed points of every frame. Systems are called in the order they were added.
#pragma once

namespace rot {

class Engine;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Start of the frame: poll input devices.
    virtual void beginFrame(Engine&) {}
    // Before the fixed steps: hand queued network events to their handlers.
    virtual void beforeFixedSteps(Engine&) {}
    // After every fixed step's fixedUpdate: step physics, deliver contacts.
    virtual void afterFixedStep(Engine&) {}
    // After the updates and routines, before late update.
    virtual void beforeLateUpdate(Engine&) {}
    // After late update, before destroys and scene load (e.g. UI layout, pointer routing).
    virtual void afterLateUpdate(Engine&) {}
    // After the end of frame: draw the picture.
    virtual void draw(Engine&) {}
    // The current scene's objects are about to be destroyed for a scene load or engine shutdown.
    virtual void sceneUnloading(Engine&) {}
};

}  // namespace rot
