// GameModule: one window of the game scene, or a small family of panels that share state. A module
// binds its own server events, datagram types and confirm types, owns every field its handlers
// write, builds its own panels, and runs its pieces where the controller's fixed order calls them.
//
// Who calls it: the controller that owns it, in the order the scene assembly added the modules:
// buildViews() when the scene is built, captions() and bindEvents() at start-up, run() at each
// hook, sceneEnd() when the scene goes. A module reaches another only through an interface
// declared in game/ that the other provides to the controller (TestSocketIO::provide).
#pragma once

#include <span>
#include <string_view>

#include "game/captions.h"
#include "game/event_binder.h"

namespace rot {
class GameObject;
}

namespace rot::game {

class TestSocketIO;

// The fixed places where the controller hands control to the modules. Start-up pieces run once,
// in start-up order; the fixed-step pieces at every step, in step order (each module checks its
// own timers and conditions); the task tick's pieces every 0.1 s.
enum class Hook {
    // start-up
    RaffleAnchor,
    CraftTabs,
    QuestList,
    Bindings,
    WorldMap,
    // fixed step
    UdpWatchdog,
    Fishing,
    LabFade,
    Contracts,
    AimAndShots,  // only while the own avatar lives with hit points and the shoot stick is on
    DarkTiles,
    BuildFrames,
    Raffle,
    UdpDrain,
    MovementInput,
    DropDestroyConfirm,
    Countdowns,
    TutorialTypewriter,
    QuestTypewriter,
    // the task tick
    RunTask,
    CraftArrows,
    ArenaButton,
    NewMailTip,
    NoticeObject,
    ClanPopup,
    // every frame (the controller's update)
    Frame,
    // after every frame (the controller's late update)
    AfterFrame,
};

const char* hookName(Hook hook);

class GameModule {
  public:
    explicit GameModule(TestSocketIO& controller) : controller_(controller) {}
    GameModule(const GameModule&) = delete;
    GameModule& operator=(const GameModule&) = delete;
    virtual ~GameModule() = default;

    virtual std::string_view name() const = 0;
    // Builds the module's panels under the scene's panel holder; runs before start-up.
    virtual void buildViews([[maybe_unused]] GameObject& panels) {}
    // The module's captions, set by language at start-up (names are looked up under the canvas).
    virtual std::span<const Caption> captions() const { return {}; }
    virtual void bindEvents([[maybe_unused]] EventBinder& binder) {}
    // Runs the module's piece at this place, if it has one. dt is the fixed step inside the loop.
    virtual void run([[maybe_unused]] Hook hook, [[maybe_unused]] float dt) {}
    // The scene is ending: stop threads, release what was loaded.
    virtual void sceneEnd() {}

  protected:
    TestSocketIO& controller() const { return controller_; }

  private:
    TestSocketIO& controller_;
};

}  // namespace rot::game
