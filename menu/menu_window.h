// MenuWindow: one window of the menu scene, or a small family of panels sharing state. It builds
// its panels, lists the captions the language switch sets, binds its buttons and the lobby events
// it handles, owns the fields its handlers write, and runs its pieces where the controller's fixed
// order calls them.
//
// Who calls it: MenuSocketIO, which owns its windows, in the order the scene assembly added them:
// buildViews() when the scene is built; bindButtons() and bindEvents() at start-up; captions() at
// every language switch; the hooks below at their places. A window reaches another through the
// controller (MenuSocketIO::window<W>()).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/captions.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot {
class GameObject;
}

namespace rot::menu {

class MenuSocketIO;
using game::Caption;

// Where windows build their panels.
struct MenuViewPlaces {
    GameObject& root;      // the menu's canvas: windows above every page
    GameObject& loggedIn;  // `_showWhenLoggedIn`: out of view behind the policy and update panels
    GameObject& playPage;  // `MenuPanel2`
};

// Collects the lobby-event handlers of the windows; the controller registers each event once, in
// its own order, running its own handler first and then the windows', in window order.
class MenuEventBinder {
  public:
    using Handler = std::function<void(const Json*)>;
    void setWindow(std::string_view window) { window_ = window; }
    void bind(std::string_view event, Handler handler);
    // The handlers of one event, removed from the binder.
    std::vector<Handler> take(std::string_view event);
    // "window: event" of every handler no registered event took.
    std::vector<std::string> leftOver() const;

  private:
    struct Bound {
        std::string window;
        Handler handler;
    };
    std::string window_;
    std::map<std::string, std::vector<Bound>, std::less<>> bound_;
};

class MenuWindow {
  public:
    explicit MenuWindow(MenuSocketIO& menu) : menu_(menu) {}
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;
    virtual ~MenuWindow() = default;

    virtual std::string_view name() const = 0;
    virtual void buildViews([[maybe_unused]] const MenuViewPlaces& places) {}
    // Every caption the language switch sets for this window.
    virtual std::span<const Caption> captions() const { return {}; }
    // The start-up's window step, after the page "play" is opened and before the region and the
    // buttons.
    virtual void startUp() {}
    virtual void bindButtons() {}
    virtual void bindEvents([[maybe_unused]] MenuEventBinder& binder) {}
    // The row dispatcher's two forms; true when this window knows the task.
    virtual bool buttonClicked([[maybe_unused]] std::string_view task,
                               [[maybe_unused]] std::string_view string) {
        return false;
    }
    virtual bool buttonClicked([[maybe_unused]] std::string_view task,
                               [[maybe_unused]] int64_t id) {
        return false;
    }
    // The language switch has set the captions and stored the language.
    virtual void languageSwitched() {}
    // MenuOpenPage switched the pages.
    virtual void pageOpened([[maybe_unused]] std::string_view page) {}
    // The fixed step, after the lobby connect time-out.
    virtual void fixedStep([[maybe_unused]] float dt) {}
    // The keep-alive tick, before "ping1".
    virtual void keepAliveTick() {}

  protected:
    MenuSocketIO& menu() const { return menu_; }
    // Binds a button of the window: its action, then the menu's click sound.
    void onTap(const ObjectHandle& button, std::function<void()> action) const;

  private:
    MenuSocketIO& menu_;
};

}  // namespace rot::menu
