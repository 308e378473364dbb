// SharedDialogs: the small windows and operations every window of the game scene shares: the
// confirm window, the alert and ok lines, the event menu entries, the tutorial pointer, the
// container icon, the tabbed panel and the main menu panel.
//
// Who writes it: the controller owns it and calls its step pieces at their places in the fixed
// step; every module calls its operations. Confirm types other than "mainmenu" run the handlers
// the modules bound (EventBinder::confirm); a type nobody bound becomes the event of that name
// with the value as id. Valid from buildViews() to scene end.
#pragma once

#include <string>
#include <string_view>

#include "game/dialogs/dialog_objects.h"
#include "platform/core/handle.h"

namespace rot {
class GameObject;
}

namespace rot::game {

class TestSocketIO;

class SharedDialogs {
  public:
    explicit SharedDialogs(TestSocketIO& controller) : c_(controller) {}

    // Builds the windows: the tabbed panel and the menu under `panels`, the pointers and icons on
    // the HUD layer, the confirm window over everything else in `canvas`.
    void build(GameObject& canvas, GameObject& panels);
    // Binds the windows' own buttons (start-up).
    void bindButtons();
    const DialogObjects& objects() const { return objects_; }

    // ---- the confirm window ----
    // Opening it arms a 0.3 s click guard; a newer one replaces it.
    void CreateConfirmWindow(std::string title, std::string description, std::string value,
                             std::string type);
    void CancelConfirmWindow();
    void AcceptConfirmWindow();
    // The request last opened.
    struct ConfirmRequest {
        std::string title, description, value, type;
    };
    const ConfirmRequest& lastConfirmRequest() const { return lastConfirm_; }
    // The click guard that the item description window shares.
    void armClickGuard() { popupWindowActivateTime = kClickGuard; }

    // ---- the other dialogs ----
    // An event menu entry: child 0 the caption, child 1 the badge with its count as child 0.
    void setEventOpenButton(const ObjectHandle& go, std::string_view text, int alerts);
    void tutorialPointer(std::string_view type, std::string_view elem);
    void bagIconSet(int type);
    void activateNewInterfacePage(std::string_view value);
    void closeMenu();
    void menuOpenButtonClicked();
    void ShowAlert(std::string title);
    void ShowOk(std::string title);

    // ---- fixed-step pieces ----
    // Counts the click guard down (it goes negative).
    void countDownGuard(float dt) { popupWindowActivateTime -= dt; }
    // Fades the alert and ok lines.
    void fadeLines(float dt);

    // Writer: this class.
    std::string ConfirmWindowTaskType;
    std::string ConfirmWindowTaskValue;
    float popupWindowActivateTime = 0;
    int bagIconEnabled = 0;
    bool isMenuOpened = false;
    float alertOpacity = 0, alertOkOpacity = 0;

    static constexpr float kClickGuard = 0.3f;

  private:
    void closeConfirmWindow();

    TestSocketIO& c_;
    DialogObjects objects_;
    ConfirmRequest lastConfirm_;
};

}  // namespace rot::game
