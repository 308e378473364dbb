// The small shared dialogs: event menu entries, the tutorial pointer, the container icon, the
// tabbed panel, the main menu panel and the alert and ok lines.
#include "game/dialogs/shared_dialogs.h"

#include <algorithm>
#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace rot::game {

namespace {
// A countdown that fades a line's alpha to exactly 0.
float fade(float opacity, float perSecond, float dt) {
    // The clamp matters to fadeLines(), which stops on 0: with 0.002 left and a drop of 0.003 the
    // result is 0, not a negative alpha.
    return std::max(0.0f, opacity - perSecond * dt);
}
}  // namespace

// Must come before bindButtons(), since the handles in objects_ are empty until this has run.
void SharedDialogs::build(GameObject& canvas, GameObject& panels) {
    buildDialogObjects(canvas, panels, objects_);
}

// Works with whatever the entry has: without a badge child the caption is still set, and a handle
// whose object is gone is skipped.
void SharedDialogs::setEventOpenButton(const ObjectHandle& go, std::string_view text, int alerts) {
    GameObject* o = go.get();
    if (!o) return;
    if (GameObject* caption = o->child(0)) setText(caption->handle(), std::string(text));
    GameObject* badge = o->child(1);
    if (!badge) return;
    // At zero the badge is hidden and its old number left in place, which is harmless because the
    // next nonzero count rewrites it.
    badge->setActive(alerts != 0);
    if (alerts != 0)
        if (GameObject* count = badge->child(0)) setText(count->handle(), std::to_string(alerts));
}

// Hides both pointers before choosing one, so at most one is visible. A type other than "left" or
// "right" therefore serves as a way to hide the pointer.
void SharedDialogs::tutorialPointer(std::string_view type, std::string_view elem) {
    const DialogObjects& d = objects_;
    show(d.tutorialPointerLeft, false);
    show(d.tutorialPointerRight, false);
    ObjectHandle pointer;
    if (type == "left") {
        pointer = d.tutorialPointerLeft;
    } else if (type == "right") {
        pointer = d.tutorialPointerRight;
    } else {
        return;
    }
    // An unlisted elem leaves `ref` empty, and the check below then returns with both pointers
    // hidden.
    const TestSocketIO::Panels& p = c_.panels;
    ObjectHandle ref;
    if (elem == "craft")
        ref = p.tutorialCraftButtonRef;
    else if (elem == "craft2")
        ref = p.tutorialCraftResourcesButtonRef;
    else if (elem == "travel1")
        ref = p.tutorialTravelRef;
    else if (elem == "travel2")
        ref = p.tutorialTravel2Ref;
    else if (elem == "travel3")
        ref = p.tutorialTravel3Ref;
    GameObject* pointed = pointer.get();
    GameObject* r = ref.get();
    if (!pointed || !r) return;
    pointed->setActive(true);
    pointed->setParent(r, true);
    // The position counts from the new parent, so it is zeroed after the move; done earlier, it
    // would refer to the old parent.
    pointed->rect().anchoredPosition = {0, 0};
}

void SharedDialogs::bagIconSet(int type) {
    if (type == bagIconEnabled) return;
    const DialogObjects& d = objects_;
    // The order of this array gives `type` its meaning: 0 bag, 1 option, 2 campfire, 3 bed.
    const ObjectHandle* icons[] = {&d.bagIcon, &d.optionIcon, &d.campfireIcon, &d.bedIcon};
    for (const ObjectHandle* icon : icons) show(*icon, false);
    // Recorded even when out of range: bagIconSet(7) shows no icon and stores 7, so a later
    // bagIconSet(0) is seen as a change and brings the bag back.
    bagIconEnabled = type;
    if (type >= 0 && type < 4) show(*icons[type], true);
}

// An unknown value still opens the panel and closes the menu, but selects no page.
void SharedDialogs::activateNewInterfacePage(std::string_view value) {
    const DialogObjects& d = objects_;
    show(d.newInterfacePanel, true);
    closeMenu();
    for (const ObjectHandle* page : {&d.newInterfacePageSkillList, &d.newInterfacePageSkillUp,
                                     &d.newInterfacePageShop, &d.buildTabMenu, &d.recentClansPanel})
        show(*page, false);
    if (value == "skillslist") {
        show(d.newInterfacePageSkillList, true);
    } else if (value == "skillsup") {
        show(d.newInterfacePageSkillUp, true);
    } else if (value == "shop") {
        show(d.newInterfacePageShop, true);
    } else if (value == "buildEdit") {
        show(d.buildTabMenu, true);
    } else if (value == "newClans") {
        show(d.recentClansPanel, true);
        show(d.clanMembersPanel, false);
    }
}

// Sets the closed state outright instead of toggling, so it can be called whether or not the menu
// is open. It plays no sound, as other operations call it too.
void SharedDialogs::closeMenu() {
    const DialogObjects& d = objects_;
    show(d.menuIconOpen, true);
    show(d.nonMenuPanel, true);
    show(d.menuIconClose, false);
    show(d.menuPanel, false);
    isMenuOpened = false;
}

void SharedDialogs::menuOpenButtonClicked() {
    const DialogObjects& d = objects_;
    // The flag flips first and all four objects follow from it, so panels and icons cannot
    // disagree.
    isMenuOpened = !isMenuOpened;
    show(d.menuPanel, isMenuOpened);
    show(d.menuIconClose, isMenuOpened);
    show(d.nonMenuPanel, !isMenuOpened);
    show(d.menuIconOpen, !isMenuOpened);
    c_.playClickSound();
}

// Only the text changes here; the full alpha appears with the next fadeLines(). A new alert
// replaces the current one and restarts its fade.
void SharedDialogs::ShowAlert(std::string title) {
    alertOpacity = 1;
    setText(c_.objects().AlertInfoText, std::move(title));
}

void SharedDialogs::ShowOk(std::string title) {
    alertOkOpacity = 1;
    setText(c_.objects().AlertOkText, std::move(title));
}

// From 1, the alert line lasts about 5.9 s (1 / 0.17) and the ok line about 6.7 s (1 / 0.15). The
// test comes before the subtraction, so the step that reaches 0 still writes that 0 to the
// objects, and later steps leave them alone.
void SharedDialogs::fadeLines(float dt) {
    const SceneObjects& o = c_.objects();
    if (alertOpacity > 0) {
        alertOpacity = fade(alertOpacity, 0.17f, dt);
        setAlpha(o.AlertInfo, alertOpacity);
        setAlpha(o.AlertInfoText, alertOpacity);
    }
    if (alertOkOpacity > 0) {
        alertOkOpacity = fade(alertOkOpacity, 0.15f, dt);
        setAlpha(o.AlertOk, alertOkOpacity);
        setAlpha(o.AlertOkText, alertOkOpacity);
    }
}

void SharedDialogs::bindButtons() {
    const DialogObjects& d = objects_;
    // The sound plays even when the click guard makes the accept or cancel call return early. The
    // callbacks capture `this`, so this object must outlive the buttons' use.
    onClick(d.ConfirmWindowYesButton, [this] {
        AcceptConfirmWindow();
        c_.playClickSound();
    });
    for (const ObjectHandle* cancel :
         {&d.ConfirmWindowNoButton, &d.ConfirmWindowNoBackgroundButton})
        onClick(*cancel, [this] {
            CancelConfirmWindow();
            c_.playClickSound();
        });
    // Hides the outer panel only; the open page stays active beneath it until
    // activateNewInterfacePage() resets the pages.
    onClick(d.newInterfaceClose, [this] {
        show(objects_.newInterfacePanel, false);
        c_.playClickSound();
    });
    onClick(d.menuOpenButton, [this] { menuOpenButtonClicked(); });
}

}  // namespace rot::game
