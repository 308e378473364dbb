// Build mode and the builds list in the game scene: the frames over the cells around the camera,
// what a frame tap and the OK button send in each placing mode, the snapshot's chooser and edit
// entry, the mode's buttons, and the builds list's rows with their move and destroy requests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "activities/build/build_mode.h"
#include "activities/build/builds_list.h"
#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/draw/camera.h"
#include "platform/ui/graphics.h"
#include "tests/activities/activities_fixture.h"

namespace rot::test {
namespace {

using activities::BuildCell;
using activities::BuildMode;
using game::click;
using game::isShown;
using game::textOf;

// Shared by the build mode tests and, through BuildsListTest, by the builds list tests. Frames are
// addressed by their index in selectFrames, whose order of cells is spelled out in the nine-cell
// test below.
class BuildTest : public ActivitiesTest {
  protected:
    BuildMode& b() { return module<BuildMode>(); }
    activities::BuildsList& list() { return module<activities::BuildsList>(); }
    void snapshot(Json d) { serverSends("HUD", std::move(d)); }
    // Build mode on in `mode`, the camera at `at`, the frames placed.
    void enter(int mode, Vec2 at = {5.12f, 3.26f}) {
        // The camera moves before the mode starts, so the one step that follows places the frames
        // around the new spot. Clearing comes last, so a test reads only what its own taps send.
        lookAt(at);
        snapshot(Json{{"edit", mode}});
        frames(1);
        socket().clearEmits();
    }
    void lookAt(Vec2 p) {
        Camera* cam = ctl()->mainCamera();
        // A missing camera fails the test but returns from this helper only; the caller goes on.
        ASSERT_NE(cam, nullptr);
        cam->gameObject().setLocalPosition({p.x, p.y, -10});
    }
    // The world point a frame stands over, as the requests send it (y on the server's scale).
    std::pair<float, float> sentPoint(std::string_view event) {
        const auto bodies = sent(event);
        // Anything but exactly one such event gives NaN, which no EXPECT_NEAR accepts. A missing
        // send and a doubled one therefore both fail, and callers that send repeatedly must clear
        // the emits in between.
        if (bodies.size() != 1) return {NAN, NAN};
        return {bodies[0]["x"].get<float>(), bodies[0]["y"].get<float>()};
    }
    static ObjectHandle childOf(const ObjectHandle& o, std::initializer_list<int> path) {
        GameObject* g = o.get();
        // Once a step finds no object the rest of the path stays null and the result is an empty
        // handle. An empty path gives the object itself.
        for (int i : path) g = g ? g->child(i) : nullptr;
        return g ? g->handle() : ObjectHandle{};
    }
    // What the server received, event names and tasks, without the task tick's own requests.
    Sends requests() const {
        Sends out;
        // Tasks all travel as the event "t", so they are listed as "t " plus the task's name,
        // while other events are listed by name alone. Bodies are not compared here; tests that
        // care read them through sent().
        for (const auto& e : socket().emits())
            if (e.event != "t")
                out.push_back(e.event);
            else if (e.data.value("t", "") != "gd")
                out.push_back("t " + e.data.value("t", ""));
        return out;
    }
    ObjectHandle byName(const char* name) const {
        GameObject* o = ctl()->objects().canvas->findDeep(name);
        return o ? o->handle() : ObjectHandle{};
    }
    // A frame has two colours: its own, read with colorOf, and the one of its first child, read
    // here.
    Color fill(const ObjectHandle& frame) { return game::colorOf(frame.get()->child(0)->handle()); }
};

// The expected cells follow from x / 2.56 and (y - 0.7) / 2.56, each rounded to the nearest whole
// number. For x = 8.96 that is 3.5, which goes to the even 4; for y = -0.58 it is -0.5, which goes
// to 0. The pair 1.27 and 2.0 lies just beside the halves: 0.496 gives 0 and 0.508 gives 1. Values
// that are not finite give cell 0.
TEST(BuildCellTest, TheCentreCellIsTheNearestToTheCameraHalvesToEven) {
    const struct {
        Vec2 camera;
        BuildCell cell;
    } cases[] = {
        {{5.12f, 3.26f}, {2, 1}},     // 3.26 - 0.7 is exactly one cell
        {{6.4f, 0.7f}, {2, 0}},       // 2.5 cells: the even neighbour
        {{8.96f, 0.7f}, {4, 0}},      // 3.5 cells
        {{-3.84f, -0.58f}, {-2, 0}},  // -1.5 cells, -0.5 cells
        {{1.27f, 2.0f}, {0, 1}},     {{NAN, INFINITY}, {0, 0}},
    };
    for (const auto& c : cases) {
        const BuildCell got = BuildMode::cameraCell(c.camera);
        EXPECT_EQ(got.i, c.cell.i) << c.camera.x;
        EXPECT_EQ(got.j, c.cell.j) << c.camera.y;
    }
}

TEST_F(BuildTest, FramesCoverTheNineCellsAroundTheCameraEveryStep) {
    start();
    enter(1);
    // The offset of frame k from the centre cell: the camera's own row first, then the row below,
    // then the row above, each in the order centre, right, left. Other tests rely on this order
    // when they tap frame 4 (right, below) or frame 7 (right, above).
    const float cx[] = {0, 1, -1, 0, 1, -1, 0, 1, -1}, cy[] = {0, 0, 0, -1, -1, -1, 1, 1, 1};
    for (size_t k = 0; k < BuildMode::kFrames; ++k) {
        b().selectThisFrame(b().selectFrames[k]);
        ASSERT_TRUE(click(b().buildEditOkButton));
        const auto [x, y] = sentPoint("build");
        EXPECT_NEAR(x, 2.56f * (2 + cx[k]), 1e-3) << k;
        // The server's y is stretched by 1.5 and leaves out the 0.7 camera offset: row 1 is sent
        // as 2.56 * 1.5 = 3.84 and row 2 as 7.68.
        EXPECT_NEAR(y, 2.56f * (1 + cy[k]) * 1.5f, 1e-3) << k;
        socket().clearEmits();
    }
    // The camera moves a cell and a half: the frames follow at the next step.
    lookAt({8.96f, 3.26f});
    frames(1);
    b().selectThisFrame(b().selectFrames[0]);
    click(b().buildEditOkButton);
    // The new x is 8.96 / 2.56 = 3.5 cells, which rounds to the even cell 4, and 4 * 2.56 = 10.24.
    EXPECT_NEAR(sentPoint("build").first, 10.24f, 1e-3);
    // A frame is as big as its cell on the canvas.
    const float side = b().selectFrames[0].get()->rect().sizeDelta.x;
    // The canvas is 1080 units high and shows twice the orthographic size in world units. With a
    // size of 5.4, for example, one world unit would be 100 canvas units and a frame 256 wide.
    EXPECT_NEAR(side, 2.56f * 1080 / (2 * ctl()->mainCamera()->orthographicSize), 1e-2);
}

TEST_F(BuildTest, WhatAFrameTapAndOkSendInEachMode) {
    // The presence of "edit" turns the mode on, whatever its number: with 0 and 7 the frames still
    // show and can be selected, but neither the tap nor OK sends anything.
    const struct {
        int mode;
        const char* tapSends;  // "" for nothing
        bool okSends;
    } cases[] = {{0, "", false},
                 {1, "", true},
                 {2, "editBuild", false},
                 {3, "moveBuild", false},
                 {7, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case boots the scene anew, so no mode or selection carries over from the case
        // before.
        start();
        enter(c.mode);
        tap(b().selectFrames[4]);  // the cell (3, 0)
        const bool leaves = *c.tapSends != 0;
        if (leaves) {
            // The camera's cell is (2, 1) and frame 4 adds (1, -1), so x is 3 * 2.56 = 7.68 and y
            // is 0.
            const auto [x, y] = sentPoint(c.tapSends);
            EXPECT_NEAR(x, 7.68f, 1e-3);
            EXPECT_NEAR(y, 0, 1e-3);
            EXPECT_EQ(requests(), Sends{c.tapSends});
        } else {
            EXPECT_EQ(requests(), Sends{});
        }
        // Edit and move leave build mode at once, before the server says so.
        EXPECT_EQ(b().buildEditOn, !leaves);
        EXPECT_EQ(isShown(b().selectFramesElems), !leaves);
        EXPECT_EQ(b().buildEditMode, leaves ? 0 : c.mode);
        // Leaving the mode also drops the selection, so no frame stays chosen for the next time.
        EXPECT_EQ(b().selectedFrame, leaves ? ObjectHandle{} : b().selectFrames[4]);
        EXPECT_EQ(isShown(b().buildEditOkObj), !leaves);
        socket().clearEmits();
        if (!leaves) {
            tap(b().buildEditOkButton);
            EXPECT_EQ(sent("build").size(), c.okSends ? 1u : 0u);
            // The selection and mode stay: the server ends the mode.
            EXPECT_EQ(b().selectedFrame, b().selectFrames[4]);
        }
    }
}

TEST_F(BuildTest, OkSendsTheSelectedFramesCellOnTheServersScale) {
    start();
    // This camera stands exactly on cell (0, 0), since y = 0.7 is the offset itself. Frame 7 adds
    // (1, 1), which is sent as x = 2.56 and y = 2.56 * 1.5 = 3.84.
    enter(1, {0, 0.7f});
    tap(b().selectFrames[7]);  // the cell (1, 1)
    tap(b().buildEditOkButton);
    const auto [x, y] = sentPoint("build");
    EXPECT_NEAR(x, 2.56f, 1e-5);
    EXPECT_NEAR(y, 3.84f, 1e-5);
}

TEST_F(BuildTest, UnconnectedTapsOnlySelect) {
    start(false);
    // start(false) returns before the admission, so it is sent by hand; until then the loading
    // screen would cover the frames.
    serverSends("playerAdded", Json{{"unit_id", 1}});
    for (int mode : {1, 2, 3}) {
        enter(mode);
        tap(b().selectFrames[0]);
        tap(b().buildEditOkButton);
        EXPECT_EQ(b().selectedFrame, b().selectFrames[0]);
        // Modes 2 and 3 leave at once on a tap while connected. Offline no request goes out, so
        // the mode stays on with its selection.
        EXPECT_TRUE(b().buildEditOn);
        // A snapshot without "edit" ends the mode, so the next round enters it afresh.
        snapshot(Json::object());
    }
    for (const auto& e : socket().emits())
        EXPECT_TRUE(e.event != "build" && e.event != "editBuild" && e.event != "moveBuild")
            << e.event;
}

TEST_F(BuildTest, SelectingRepaintsTheFramesAndClearingHidesOk) {
    start();
    enter(1);
    const ObjectHandle a = b().selectFrames[0], c = b().selectFrames[8];
    b().selectThisFrame(a);
    EXPECT_EQ(game::colorOf(a), Color::rgba8(0, 255, 0, 255));
    EXPECT_EQ(fill(a), Color::rgba8(0, 255, 0, 70));
    b().selectThisFrame(c);
    // Only one frame is green at a time: choosing the second paints the first white again. The
    // alpha stays the same in both states, 255 for the frame and 70 for its fill.
    EXPECT_EQ(game::colorOf(a), Color::rgba8(255, 255, 255, 255));
    EXPECT_EQ(fill(a), Color::rgba8(255, 255, 255, 70));
    EXPECT_EQ(game::colorOf(c), Color::rgba8(0, 255, 0, 255));
    EXPECT_TRUE(isShown(b().buildEditOkObj));
    // Build mode ends with a snapshot without "edit": selection cleared, frames hidden.
    snapshot(Json::object());
    EXPECT_EQ(b().selectedFrame, ObjectHandle{});
    EXPECT_EQ(game::colorOf(c), Color::rgba8(255, 255, 255, 255));
    EXPECT_FALSE(isShown(b().buildEditOkObj));
    EXPECT_FALSE(isShown(b().selectFramesElems));
    EXPECT_EQ(b().buildEditMode, 0);
}

TEST_F(BuildTest, TheSnapshotSwitchesChooserEntryAndMode) {
    start();
    GameObject* menu = ctl()->dialogs().objects().menuPanel.get();
    // The menu and the inventory are opened first so that the switch into build mode has something
    // to close.
    ctl()->dialogs().menuOpenButtonClicked();
    ASSERT_TRUE(menu->activeSelf());
    GameObject* inventory = byName("InventoryPanel").get();
    ASSERT_NE(inventory, nullptr);
    inventory->setActive(true);

    // A fraction in "edit" is cut off, not rounded: 1.9 is mode 1.
    snapshot(Json{{"ps", 1}, {"ed", 1}, {"edit", 1.9}});
    EXPECT_TRUE(isShown(b().psPanel));
    EXPECT_TRUE(isShown(b().editButtonObj));
    EXPECT_TRUE(isShown(b().selectFramesElems));
    EXPECT_EQ(b().buildEditMode, 1);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(inventory->activeSelf());
    GameObject* content = b().psContent.get();
    for (long long i = 0; i < BuildMode::kChoices; ++i) {
        auto* button = content->child(i)->get<game::buttonWithID>();
        // The ids count from 1 while the children count from 0, so child 6, tapped below, asks for
        // object 7.
        EXPECT_EQ(button->ID, i + 1);
        EXPECT_EQ(button->taskName, "buildSwitch");
    }
    // A chooser button asks for its object through the row dispatcher.
    tap(content->child(6)->handle());
    EXPECT_EQ(dumpJson(sent("buildSwitch").at(0)), R"({"id":7})");

    // While on, only the mode changes: the inventory opened meanwhile stays open.
    inventory->setActive(true);
    snapshot(Json{{"ps", 1}, {"ed", 1}, {"edit", 3}});
    EXPECT_EQ(b().buildEditMode, 3);
    EXPECT_TRUE(inventory->activeSelf());
    // A mode that is no number is logged and changes nothing.
    snapshot(Json{{"edit", "two"}});
    EXPECT_TRUE(logged("[build] \"edit\" is no number"));
    EXPECT_EQ(b().buildEditMode, 3);
    EXPECT_TRUE(b().buildEditOn);

    snapshot(Json::object());
    EXPECT_FALSE(isShown(b().psPanel));
    EXPECT_FALSE(isShown(b().editButtonObj));
    EXPECT_FALSE(b().buildEditOn);
    EXPECT_EQ(b().buildEditMode, 0);
    // The entry switches only when its state changes.
    b().editButtonObj.get()->setActive(true);
    snapshot(Json::object());
    EXPECT_TRUE(isShown(b().editButtonObj));
}

TEST_F(BuildTest, TheModesButtonsSendTheirTasksWhileConnected) {
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        start(connected);
        if (!connected) serverSends("playerAdded", Json{{"unit_id", 1}});
        snapshot(Json{{"ps", 1}, {"ed", 1}, {"edit", 1}});
        socket().clearEmits();
        const int clicks = ctl()->clickSoundCount();
        for (const ObjectHandle* button :
             {&b().psAccept, &b().psCancel, &b().buildEditButton, &b().buildEditCancelButton})
            tap(*button);
        b().buildCDot();
        b().buildGDot();
        b().buildObj();
        // The four tapped buttons each play the click sound, offline too. The three methods called
        // directly add none.
        EXPECT_EQ(ctl()->clickSoundCount(), clicks + 4);
        if (connected) {
            EXPECT_EQ(tasks(), (Sends{"psAccept", "psCancel", "eBuild", "cancelBuild"}));
            for (const char* event : {"buildCDot", "buildGDot", "buildObj"})
                EXPECT_EQ(dumpJson(sent(event).at(0)), "{}");
        } else {
            EXPECT_EQ(requests(), Sends{});
        }
    }
}

// The language is set before each start, and the scene is started again for the second one.
TEST_F(BuildTest, CaptionsInBothLanguages) {
    for (const char* lang : {"EN", "RU"}) {
        settings.setString("lang", lang);
        start();
        const bool en = std::string(lang) == "EN";
        EXPECT_EQ(textOf(b().psPanelTitle), en ? "Select an object" : "Выберите объект");
        EXPECT_EQ(textOf(b().psAcceptText), en ? "Build" : "Построить");
        EXPECT_EQ(textOf(b().psCancelText), en ? "Cancel" : "Отменить");
        EXPECT_EQ(textOf(byName("editBaseInterfaceTitle")),
                  en ? "Choose the sector:" : "Выберите сектор:");
        EXPECT_EQ(textOf(byName("editBaseInterfaceButtonYes")), en ? "Select" : "Выбрать");
        EXPECT_EQ(textOf(byName("editBaseInterfaceButtonNo")), en ? "Cancel" : "Отменить");
        EXPECT_EQ(textOf(byName("editBaseInterfaceObjectsListTitle")),
                  en ? "Choose the object:" : "Выберите объект:");
    }
}

// ---- the builds list ----

class BuildsListTest : public BuildTest {
  protected:
    // Rows share one layout: path {1, 0} is the item slot, and {2, 0}, {2, 1} and {2, 2} are the
    // info, move and destroy buttons, whose child 1 is the caption.
    GameObject* row(size_t k, std::initializer_list<int> path = {}) {
        return childOf(list().buildElems[k], path).get();
    }
    void acceptConfirm() {
        frames(20);
        ctl()->dialogs().AcceptConfirmWindow();
    }
    Json buildings(std::initializer_list<const char*> types) {
        Json b = Json::array();
        for (const char* t : types) b.push_back(Json{{"type", t}});
        return Json{{"b", b}};
    }
};

TEST_F(BuildsListTest, OneBuildingShowsOneRowOnTheBuildPage) {
    start();
    serverSends("buildsList", buildings({"wall1", "campfire"}));
    // The shorter list replaces the longer one, so the row the first list filled must be hidden
    // again.
    serverSends("buildsList", buildings({"wall1"}));
    const auto& d = ctl()->dialogs().objects();
    EXPECT_TRUE(isShown(d.newInterfacePanel));
    EXPECT_TRUE(isShown(d.buildTabMenu));
    EXPECT_TRUE(shown(row(0)));
    EXPECT_FALSE(shown(row(1)));
    EXPECT_FALSE(shown(row(2)));
    ASSERT_EQ(list().buildElemList.size(), 1u);
    game::ItemSlot* s = game::itemSlotOf(childOf(list().buildElems[0], {1, 0}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getType(), "wall1");
    // The slot only pictures the building: it has no slot number, no amount and cannot be dragged.
    EXPECT_EQ(s->getSlotID(), -1);
    EXPECT_EQ(s->getAmount(), 0);
    EXPECT_FALSE(s->dragAndDropEnabled());
    EXPECT_EQ(text(row(0, {2, 1, 1})), "Move");
    EXPECT_EQ(text(row(0, {2, 2, 1})), "Destroy");
}

TEST_F(BuildsListTest, MoveSendsAtOnceDestroyAsksFirstInfoOnlyCloses) {
    settings.setString("lang", "RU");
    start();
    serverSends("buildsList", buildings({"wall1", "campfire"}));
    EXPECT_EQ(text(row(1, {2, 1, 1})), "Перенести");
    EXPECT_EQ(text(row(1, {2, 2, 1})), "Удалить");
    const auto& d = ctl()->dialogs().objects();
    socket().clearEmits();

    tap(row(1, {2, 1})->handle());
    // The request names the building's type, not its row: row 1 is the second entry, "campfire".
    EXPECT_EQ(dumpJson(sent("moveBuildMode").at(0)), R"({"obj":"campfire"})");
    EXPECT_FALSE(isShown(d.newInterfacePanel));

    // Move closed the page, so the list is sent again to open it for the next tap.
    serverSends("buildsList", buildings({"wall1", "campfire"}));
    tap(row(0, {2, 2})->handle());
    const auto& asked = ctl()->dialogs().lastConfirmRequest();
    EXPECT_EQ(asked.title, "Уничтожить постройку?");
    EXPECT_EQ(asked.description,
              "Вы уверены, что хотите разрушить объект? Если вы его разрушите, "
              "он исчезнет навсегда.");
    // The confirm window carries the row's index as text. Accepting it looks the row up again, so
    // "0" becomes "wall1" in the request.
    EXPECT_EQ(asked.value, "0");
    EXPECT_EQ(asked.type, "buildDestroy");
    EXPECT_TRUE(sent("destroyBuild").empty());
    acceptConfirm();
    EXPECT_EQ(dumpJson(sent("destroyBuild").at(0)), R"({"obj":"wall1"})");

    serverSends("buildsList", buildings({"wall1"}));
    socket().clearEmits();
    tap(row(0, {2, 0})->handle());
    EXPECT_FALSE(isShown(d.newInterfacePanel));
    EXPECT_EQ(requests(), Sends{});
}

TEST_F(BuildsListTest, RowsBeyondTheListOrOfflineSendNothing) {
    start();
    serverSends("buildsList", buildings({"wall1"}));
    socket().clearEmits();
    // Rows 1 and 2 exist but hold no building, while -1 and 1 << 30 lie outside the rows
    // altogether. The scene is connected here, so it is the index alone that stops the send.
    for (int ind : {1, 2, -1, 1 << 30}) list().buildElemTask(ind, "destroy");
    // A confirm value beyond the rows (the server cannot know them) sends nothing either.
    ctl()->dialogs().CreateConfirmWindow("T", "D", "5", "buildDestroy");
    acceptConfirm();
    EXPECT_EQ(requests(), Sends{});
    ctl()->connection.isConnected = false;
    // Row 0 does hold a building, so this time only the lost connection holds the request back.
    list().buildElemTask(0, "move");
    EXPECT_EQ(requests(), Sends{});
}

TEST_F(BuildsListTest, BadListsAreLoggedAndKeepTheRowsConsistent) {
    start();
    // More buildings than rows: the first three are listed.
    serverSends("buildsList", buildings({"a", "b", "c", "d"}));
    EXPECT_EQ(list().buildElemList.size(), 3u);
    EXPECT_TRUE(shown(row(2)));
    EXPECT_TRUE(logged("more buildings than rows"));
    // Entries without a text "type" are skipped: the next building takes the next row.
    serverSends(
        "buildsList",
        Json{{"b", Json::array({Json{{"type", 5}}, "x", Json{{"type", "wall2"}}, nullptr})}});
    // Of the four entries only the third counts, and it lands at index 0. The rows drawn and
    // buildElemList thus keep the same numbering, which the row buttons depend on.
    ASSERT_EQ(list().buildElemList.size(), 1u);
    EXPECT_EQ(list().buildElemList[0].type, "wall2");
    EXPECT_TRUE(shown(row(0)));
    EXPECT_FALSE(shown(row(1)));
    EXPECT_TRUE(logged("a building without a \"type\" skipped"));
    // No list: the page opens empty.
    for (Json bad : {Json{{"b", "wall"}}, Json::object(), Json::array()}) {
        // The list still holds "wall2" when the first of these arrives, so the old rows must be
        // cleared and not merely left unfilled.
        serverSends("buildsList", bad);
        EXPECT_TRUE(list().buildElemList.empty());
        EXPECT_FALSE(shown(row(0)));
    }
    EXPECT_TRUE(logged("\"buildsList\" without a list \"b\""));
    // Without data nothing happens: the page stays closed and the rows as they were.
    serverSends("buildsList", buildings({"wall1"}));
    // The info task closes the page without touching the list, so a page reopened by the event
    // without data would be noticed.
    list().buildElemTask(0, "info");
    serverSendsNoData("buildsList");
    EXPECT_FALSE(isShown(ctl()->dialogs().objects().newInterfacePanel));
    EXPECT_EQ(list().buildElemList.size(), 1u);
}

}  // namespace
}  // namespace rot::test
