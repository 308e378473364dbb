// The small shared dialogs of the game scene: localized texts, event menu entries, the tutorial
// pointer, the container icon, the tabbed panel, the main menu panel and the alert and ok lines.
#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace rot::game {

std::string TestSocketIO::lang(std::string_view key) const {
    return lookupLang(multiLang, currentLang, key);
}

// Relies on the order of children: child 0 is the caption, child 1 the badge, and the badge's own
// child 0 the count. A missing part is skipped, and with 0 alerts the badge is hidden and its old
// count left in place.
void TestSocketIO::setEventOpenButton(const ObjectHandle& go, std::string_view text, int alerts) {
    GameObject* o = go.get();
    if (!o) return;
    if (GameObject* caption = o->child(0)) setText(caption->handle(), std::string(text));
    GameObject* badge = o->child(1);
    if (!badge) return;
    badge->setActive(alerts != 0);
    if (alerts != 0)
        if (GameObject* count = badge->child(0)) setText(count->handle(), std::to_string(alerts));
}

void TestSocketIO::tutorialPointer(std::string_view type, std::string_view elem) {
    const DialogObjects& d = dialogs_;
    // Both arrows are hidden first, so at most one shows afterwards. A type other than "left" or
    // "right" therefore just hides them.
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
    ObjectHandle ref;
    if (elem == "craft")
        ref = tutorialCraftButtonRef;
    else if (elem == "craft2")
        ref = tutorialCraftResourcesButtonRef;
    else if (elem == "travel1")
        ref = tutorialTravelRef;
    else if (elem == "travel2")
        ref = tutorialTravel2Ref;
    else if (elem == "travel3")
        ref = tutorialTravel3Ref;
    GameObject* p = pointer.get();
    GameObject* r = ref.get();
    // An elem not listed above leaves ref empty, and the pointer stays hidden.
    if (!p || !r) return;
    p->setActive(true);
    p->setParent(r, true);
    // Set after the change of parent, so the zero offset applies under the new one.
    p->rect().anchoredPosition = {0, 0};
}

void TestSocketIO::bagIconSet(int type) {
    // Repeated calls with the same type do no work, so the icons must be changed through this
    // method for bagIconEnabled to stay true to the screen.
    if (type == bagIconEnabled) return;
    const DialogObjects& d = dialogs_;
    const ObjectHandle* icons[] = {&d.bagIcon, &d.optionIcon, &d.campfireIcon, &d.bedIcon};
    for (const ObjectHandle* icon : icons) show(*icon, false);
    bagIconEnabled = type;
    // 0 to 3 index the array above, so 2 shows the campfire icon. Another value, such as -1,
    // leaves all four hidden and is remembered too.
    if (type >= 0 && type < 4) show(*icons[type], true);
}

void TestSocketIO::activateNewInterfacePage(std::string_view value) {
    const DialogObjects& d = dialogs_;
    show(d.newInterfacePanel, true);
    closeMenu();
    // All pages are hidden before one is shown, so a new page belongs both in this list and in the
    // chain below. An unknown value leaves the panel open with no page.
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

// Sets fixed states instead of toggling, so it can be called while the menu is already closed.
void TestSocketIO::closeMenu() {
    const DialogObjects& d = dialogs_;
    show(d.menuIconOpen, true);
    show(d.nonMenuPanel, true);
    show(d.menuIconClose, false);
    show(d.menuPanel, false);
    isMenuOpened = false;
}

void TestSocketIO::menuOpenButtonClicked() {
    const DialogObjects& d = dialogs_;
    // The flag flips first and the four objects follow it, so they agree with each other whatever
    // they showed before.
    isMenuOpened = !isMenuOpened;
    show(d.menuPanel, isMenuOpened);
    show(d.menuIconClose, isMenuOpened);
    show(d.nonMenuPanel, !isMenuOpened);
    show(d.menuIconOpen, !isMenuOpened);
    playClickSound();
}

void TestSocketIO::ShowAlert(std::string title) {
    alertOpacity = 1;
    setText(objects_.AlertInfoText, std::move(title));
}

void TestSocketIO::ShowOk(std::string title) {
    // The ok line has its own opacity and label, so it does not replace an alert.
    alertOkOpacity = 1;
    setText(objects_.AlertOkText, std::move(title));
}

void TestSocketIO::bindDialogButtons() {
    const DialogObjects& d = dialogs_;
    onClick(d.ConfirmWindowYesButton, [this] {
        // The click sounds even when the click guard makes the accept return early.
        AcceptConfirmWindow();
        playClickSound();
    });
    for (const ObjectHandle* cancel :
         {&d.ConfirmWindowNoButton, &d.ConfirmWindowNoBackgroundButton})
        onClick(*cancel, [this] {
            CancelConfirmWindow();
            playClickSound();
        });
    onClick(d.newInterfaceClose, [this] {
        // Goes through the captured this, because the local reference d is gone by the time of a
        // click.
        show(dialogs_.newInterfacePanel, false);
        playClickSound();
    });
    // No sound is added here, since menuOpenButtonClicked() plays it itself.
    onClick(d.menuOpenButton, [this] { menuOpenButtonClicked(); });
}

}  // namespace rot::game
