#include <string>

#include "game/dialogs/dialog_objects.h"
#include "game/views/view_kit.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::game {

namespace {
using namespace view;

const Color kPanel = Color::rgba8(24, 28, 34, 240);
const Color kButton = Color::rgba8(148, 111, 24);
const Color kNo = Color::rgba8(90, 40, 40);

ObjectHandle hidden(GameObject& o) {
    o.setActive(false);
    return o.handle();
}

void buildConfirmWindow(Engine& e, GameObject& canvas, DialogObjects& out) {
    GameObject& panel = holder(e, canvas, "ConfirmWindowPanel");
    // A tap on the dimmed background cancels, like the No button.
    out.ConfirmWindowNoBackgroundButton =
        button(e, panel, "ConfirmWindowNoBackgroundButton", fill(), Color::rgba8(0, 0, 0, 150))
            .handle();
    GameObject& box = image(e, panel, "ConfirmWindowBox", centred(1000, 560), kPanel);
    out.ConfirmWindowTitle =
        label(e, box, "ConfirmWindowTitle", "", {{0.5f, 1}, {0.5f, 1}, {0, -70}, {900, 90}}, 44)
            .handle();
    out.ConfirmWindowDescription =
        label(e, box, "ConfirmWindowDescription", "", centred(900, 220, 0, 20), 30).handle();
    GameObject& yes =
        button(e, box, "ConfirmWindowYesButton", {{0.5f, 0}, {0.5f, 0}, {-210, 80}, {340, 100}},
               Color::rgba8(40, 110, 60));
    out.ConfirmWindowYesText = label(e, yes, "ConfirmWindowYesText", "Да", fill(), 34).handle();
    out.ConfirmWindowYesButton = yes.handle();
    GameObject& no =
        button(e, box, "ConfirmWindowNoButton", {{0.5f, 0}, {0.5f, 0}, {210, 80}, {340, 100}}, kNo);
    out.ConfirmWindowNoText = label(e, no, "ConfirmWindowNoText", "Нет", fill(), 34).handle();
    out.ConfirmWindowNoButton = no.handle();
    out.ConfirmWindowPanel = hidden(panel);
}

void buildTabbedPanel(Engine& e, GameObject& panels, DialogObjects& out) {
    GameObject& panel = image(e, panels, "newInterfacePanel", centred(1600, 900), kPanel);
    auto page = [&](const char* name) { return hidden(holder(e, panel, name)); };
    out.newInterfacePageSkillList = page("newInterfacePageSkillList");
    out.newInterfacePageSkillUp = page("newInterfacePageSkillUp");
    out.newInterfacePageShop = page("newInterfacePageShop");
    out.buildTabMenu = page("buildTabMenu");
    out.recentClansPanel = page("recentClansPanel");
    out.clanMembersPanel = page("clanMembersPanel");
    GameObject& close =
        button(e, panel, "newInterfaceClose", {{1, 1}, {1, 1}, {-50, -50}, {80, 80}}, kNo, "close");
    out.newInterfaceClose = close.handle();
    out.newInterfacePanel = hidden(panel);
}

void buildMenu(Engine& e, GameObject& canvas, GameObject& panels, DialogObjects& out) {
    out.nonMenuPanel = holder(e, panels, "nonMenuPanel").handle();
    out.menuPanel =
        hidden(image(e, panels, "menuPanel", {{1, 0}, {1, 1}, {-260, 0}, {520, 0}}, kPanel));
    GameObject& toggle =
        button(e, canvas, "menuOpenButton", {{1, 1}, {1, 1}, {-60, -110}, {90, 90}}, kButton);
    out.menuIconOpen = image(e, toggle, "menuIconOpen", fill(), {1, 1, 1, 1}, "menuOpen").handle();
    out.menuIconClose =
        hidden(image(e, toggle, "menuIconClose", fill(), {1, 1, 1, 1}, "menuClose"));
    out.menuOpenButton = toggle.handle();
}

void buildHudMarks(Engine& e, GameObject& canvas, DialogObjects& out) {
    out.tutorialPointerLeft = hidden(image(e, canvas, "tutorialPointerLeft", centred(90, 90),
                                           {1, 1, 1, 1}, "tutorialPointerLeft"));
    out.tutorialPointerRight = hidden(image(e, canvas, "tutorialPointerRight", centred(90, 90),
                                            {1, 1, 1, 1}, "tutorialPointerRight"));
    const Place corner{{1, 0}, {1, 0}, {-330, 120}, {110, 110}};
    out.bagIcon = image(e, canvas, "bagIcon", corner, {1, 1, 1, 1}, "bagIcon").handle();
    out.optionIcon = hidden(image(e, canvas, "optionIcon", corner, {1, 1, 1, 1}, "optionIcon"));
    out.campfireIcon =
        hidden(image(e, canvas, "campfireIcon", corner, {1, 1, 1, 1}, "campfireIcon"));
    out.bedIcon = hidden(image(e, canvas, "bedIcon", corner, {1, 1, 1, 1}, "bedIcon"));
}
}  // namespace

void buildDialogObjects(Engine& engine, GameObject& canvas, GameObject& panels,
                        DialogObjects& out) {
    buildHudMarks(engine, canvas, out);
    buildTabbedPanel(engine, panels, out);
    buildMenu(engine, canvas, panels, out);
    buildConfirmWindow(engine, canvas, out);
}

}  // namespace rot::game
