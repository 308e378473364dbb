// GameModule: one subsystem's part of the game scene (its server events, its panels, its pieces of
// start-up and of the fixed step). The controller owns the modules and calls them in its fixed
// order; a module keeps the fields its handlers write and reaches shared state through the
// controller it was made for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot {
class GameObject;
}

namespace rot::game {

class TestSocketIO;

// A server event handler; `data` is nullptr when the event carried no payload.
using EventHandler = std::function<void(const Json* data)>;

// The handlers a module offers, by event name. The controller registers them with the socket in
// the order of its event table, so a module only says which events it handles.
class EventBinder {
  public:
    // A second bind of the same event replaces the first.
    void bind(std::string event, EventHandler handler);
    // An event the module takes and deliberately does nothing with.
    void ignore(std::string event);
    // nullptr when no module bound this event.
    const EventHandler* find(std::string_view event) const;
    size_t size() const { return handlers_.size(); }

  private:
    std::map<std::string, EventHandler, std::less<>> handlers_;
};

// The places where the controller hands control to a module. Start-up pieces run once, in the
// start-up order; loop pieces run inside the fixed step at their place; event pieces are parts of
// the controller's own handlers that belong to another subsystem.
enum class Hook {
    // start-up
    RaffleAnchor,
    Captions,
    CraftTabs,
    QuestList,
    Bindings,
    WorldMap,
    // fixed step, in step order
    UdpWatchdog,
    Fishing,
    LabFade,
    Contracts,
    AimAndShots,
    DarkTiles,
    BuildFrames,
    Raffle,
    UdpDrain,
    MovementInput,
    DropDestroyConfirm,
    TutorialTypewriter,
    QuestTypewriter,
    RunTask,
    CraftArrows,
    ArenaButton,
    NewMailTip,
    ClanPopup,
    // parts of "playerAdded"
    OpenClassicPlayer,
    ClassicSlots,
    HomeZonePointer,
    OwnIdKnown,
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
    // Builds the module's panels under the scene's canvas; runs before start-up.
    virtual void buildViews(GameObject& /*canvas*/) {}
    virtual void bindEvents(EventBinder& /*binder*/) {}
    // Runs the module's piece at this place, if it has one. dt is the fixed step inside the loop.
    virtual void run(Hook /*hook*/, float /*dt*/) {}
    // The scene is ending: stop threads, release what was loaded.
    virtual void sceneEnd() {}

  protected:
    TestSocketIO& controller() const { return controller_; }

  private:
    TestSocketIO& controller_;
};

}  // namespace rot::game
