// The shared dialogs' objects: the confirm window, the tabbed panel, the main menu panel, the
// tutorial pointers and the container icons.
#include <string>

#include "game/dialogs/dialog_objects.h"
#include "game/views/palette.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

using palette::kWindow;
// Shared by the confirm window's No button and the tabbed panel's close button, so changing it
// recolours both.
const Color kNo = Color::rgba8(90, 40, 40);
const Color kWhite{1, 1, 1, 1};

// Switches the object off and hands back its handle, so a builder can create a part, hide it and
// store it in one expression. The handle is how SharedDialogs later turns the part on.
ObjectHandle hidden(GameObject& o) {
    o.setActive(false);
    return o.handle();
}
// Takes a component such as an image and hides the object that owns it. The inner call passes a
// GameObject&, which picks the plain overload above, so this template does not call itself.
template <class C>
ObjectHandle hidden(C& component) {
    return hidden(component.gameObject());
}

// Puts the caption on a child object of the button and returns the child's handle, not the
// button's. The text can then be changed without touching the button.
ObjectHandle captionOf(ui::Button& button, std::string name, std::string text) {
    return ui::label(button.gameObject(), std::move(name), std::move(text), 34, ui::Align::Center)
        .gameObject()
        .handle();
}

// Everything hangs under one full-size panel, so showing or hiding ConfirmWindowPanel is enough to
// open or close the window. Title and description start empty because CreateConfirmWindow() fills
// them at each opening.
void buildConfirmWindow(GameObject& canvas, DialogObjects& out) {
    GameObject& panel = ui::panel(canvas, "ConfirmWindowPanel", ui::fill());
    // A tap on the dimmed background cancels, like the No button.
    out.ConfirmWindowNoBackgroundButton =
        ui::imageButton(panel, "ConfirmWindowNoBackgroundButton", "", ui::fill(),
                        Color::rgba8(0, 0, 0, 150))
            .gameObject()
            .handle();
    // The box is a sibling of the background button and is created after it, not inside it. Keep
    // that order: the background fills the whole panel and would otherwise lie over the box and
    // its buttons.
    GameObject& box =
        ui::panel(panel, "ConfirmWindowBox", at(Anchor::Center, {0, 0}, {1000, 560}), kWindow);
    out.ConfirmWindowTitle = ui::label(box, "ConfirmWindowTitle", "", 44, ui::Align::Center,
                                       at(Anchor::Top, {0, -25}, {900, 90}))
                                 .gameObject()
                                 .handle();
    out.ConfirmWindowDescription =
        ui::label(box, "ConfirmWindowDescription", "", 30, ui::Align::Center,
                  at(Anchor::Center, {0, 20}, {900, 220}))
            .gameObject()
            .handle();
    // Yes and No mirror each other around the middle of the box: centred at -210 and 210 and 340
    // wide, they span -380 to -40 and 40 to 380. That leaves 80 between them and fits inside the
    // box's half width of 500.
    ui::Button& yes =
        ui::imageButton(box, "ConfirmWindowYesButton", "",
                        at(Anchor::Bottom, {-210, 30}, {340, 100}), Color::rgba8(40, 110, 60));
    out.ConfirmWindowYesText = captionOf(yes, "ConfirmWindowYesText", "Да");
    out.ConfirmWindowYesButton = yes.gameObject().handle();
    ui::Button& no = ui::imageButton(box, "ConfirmWindowNoButton", "",
                                     at(Anchor::Bottom, {210, 30}, {340, 100}), kNo);
    out.ConfirmWindowNoText = captionOf(no, "ConfirmWindowNoText", "Нет");
    out.ConfirmWindowNoButton = no.gameObject().handle();
    // Only the root is switched off. The children keep their own active state, so they reappear
    // together with the panel.
    out.ConfirmWindowPanel = hidden(panel);
}

// The pages lie on top of each other in the same area and all start hidden. A page is seen only
// when both it and the outer panel are active, which is why activateNewInterfacePage() shows the
// two separately.
void buildTabbedPanel(GameObject& panels, DialogObjects& out) {
    GameObject& panel =
        ui::panel(panels, "newInterfacePanel", at(Anchor::Center, {0, 0}, {1600, 900}), kWindow);
    auto page = [&](const char* name) { return hidden(ui::panel(panel, name, ui::fill())); };
    out.newInterfacePageSkillList = page("newInterfacePageSkillList");
    out.newInterfacePageSkillUp = page("newInterfacePageSkillUp");
    out.newInterfacePageShop = page("newInterfacePageShop");
    out.buildTabMenu = page("buildTabMenu");
    out.recentClansPanel = page("recentClansPanel");
    out.clanMembersPanel = page("clanMembersPanel");
    // Created after the pages, which fill the panel, so that the button stays above whichever page
    // is open.
    out.newInterfaceClose = ui::imageButton(panel, "newInterfaceClose", "close",
                                            at(Anchor::TopRight, {-10, -10}, {80, 80}), kNo)
                                .gameObject()
                                .handle();
    out.newInterfacePanel = hidden(panel);
}

// Builds the closed state: nonMenuPanel and the open icon visible, menuPanel and the close icon
// hidden. This must agree with isMenuOpened starting as false, or the first click would change
// nothing on screen.
void buildMenu(GameObject& canvas, GameObject& panels, DialogObjects& out) {
    out.nonMenuPanel = ui::panel(panels, "nonMenuPanel", ui::fill()).handle();
    out.menuPanel =
        hidden(ui::panel(panels, "menuPanel", at(Anchor::StretchRight, {0, 0}, {520, 0}), kWindow));
    // The toggle sits in the canvas and not in nonMenuPanel, because that panel is hidden while
    // the menu is open and the same button has to close it again.
    ui::Button& toggle = ui::imageButton(
        canvas, "menuOpenButton", "", at(Anchor::TopRight, {-15, -65}, {90, 90}), palette::kGold);
    GameObject& button = toggle.gameObject();
    out.menuIconOpen =
        ui::image(button, "menuIconOpen", "menuOpen", ui::fill(), kWhite).gameObject().handle();
    out.menuIconClose = hidden(ui::image(button, "menuIconClose", "menuClose", ui::fill(), kWhite));
    out.menuOpenButton = button.handle();
}

// Only bagIcon starts visible, matching bagIconEnabled = 0. bagIconSet(0) returns early on a fresh
// scene and relies on that.
void buildHudMarks(GameObject& canvas, DialogObjects& out) {
    // Just a starting place: tutorialPointer() moves the pointer under its target and resets its
    // position there.
    const ui::Placement pointer = at(Anchor::Center, {0, 0}, {90, 90});
    out.tutorialPointerLeft =
        hidden(ui::image(canvas, "tutorialPointerLeft", "tutorialPointerLeft", pointer, kWhite));
    out.tutorialPointerRight =
        hidden(ui::image(canvas, "tutorialPointerRight", "tutorialPointerRight", pointer, kWhite));
    const ui::Placement corner = at(Anchor::BottomRight, {-275, 65}, {110, 110});
    out.bagIcon = ui::image(canvas, "bagIcon", "bagIcon", corner, kWhite).gameObject().handle();
    out.optionIcon = hidden(ui::image(canvas, "optionIcon", "optionIcon", corner, kWhite));
    out.campfireIcon = hidden(ui::image(canvas, "campfireIcon", "campfireIcon", corner, kWhite));
    out.bedIcon = hidden(ui::image(canvas, "bedIcon", "bedIcon", corner, kWhite));
    // The container icons mark the bag button beneath them and let its taps through.
    for (const ObjectHandle& icon : {out.bagIcon, out.optionIcon, out.campfireIcon, out.bedIcon})
        if (GameObject* o = icon.get()) o->get<ui::Image>()->raycastTarget = false;
}
}  // namespace

// Fills every handle in `out`, so it has to run before anything uses them. The confirm window
// comes last to lie over the other canvas children. A second call would build a second set of
// objects and leave the first without handles here.
void buildDialogObjects(GameObject& canvas, GameObject& panels, DialogObjects& out) {
    buildHudMarks(canvas, out);
    buildTabbedPanel(panels, out);
    buildMenu(canvas, panels, out);
    buildConfirmWindow(canvas, out);
}

}  // namespace rot::game
