// The world map in the game scene: every marker group at its point with its texts, the danger
// zones' colour and range, the coordinates, centring on the player, zoom kept across scene loads,
// closing and reopening, the travel button, and bad input.
#include "activities/map/map_window.h"

#include <gtest/gtest.h>

#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/widgets.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/activities_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// A picture of 1000 x 500 for a location of 2000 x 1000: half a window unit per world unit.
Json place(float x = 600, float y = 301.9f) {
    // The default y has a fraction on purpose: the coordinates text cuts 301.9 to 301 before
    // dividing by 1.5 and shows 200, where 301.9 / 1.5 = 201.27 would show 201.
    return Json{{"fx", 1000}, {"fy", 500}, {"mx", 2000}, {"my", 1000}, {"x", x}, {"y", y}};
}

// The groups have points of their own, so a marker drawn from another group's entry lands in the
// wrong place. The fractions in "dz", "s" and "b" tell apart the values that are truncated from
// those that are kept. One building carries "wish" and the other does not, to cover both states of
// that child.
Json fullMap() {
    return Json{
        {"p", place()},
        {"t", {{"EN", "Old Town"}, {"RU", "Старый город"}}},
        {"dz", Json::array({Json::array({100, 200, 50, 40, 5, 0, 10}),
                            Json::array({10.9, 20.9, 4, 2, 26, 3, 7})})},
        {"ba", Json::array({Json::array({301, 401, "Supply", "medkit", 125})})},
        {"c", Json::array({Json::array({11, 21})})},
        {"pa", Json::array({Json::array({12, 22, "Ann"})})},
        {"e", Json::array({Json::array({13, 23})})},
        {"bo", Json::array({Json::array({14, 24})})},
        {"boss", Json::array({Json::array({15, 25})})},
        {"s", Json::array({Json::array({16, 26, 45.7})})},
        {"fp", Json::array({Json::array({17, 27, 80})})},
        {"f", Json::array({Json::array({18, 28})})},
        {"b",
         Json::array(
             {Json{{"x", 19.5}, {"y", 29.5}, {"name", {{"EN", "Bar"}, {"RU", "Бар"}}}, {"wish", 1}},
              Json{{"x", 1}, {"y", 2}, {"name", {{"EN", "Inn"}, {"RU", "Трактир"}}}}})},
        {"bed", {{"x", 30}, {"y", 40}}},
    };
}

class MapTest : public ActivitiesTest {
  protected:
    // The base set-up has to come first. After it each test begins in a started scene, with no
    // "map" message received yet.
    void SetUp() override {
        ActivitiesTest::SetUp();
        start();
    }
    // Looks the module up on each call. Tests that start the scene a second time go through w()
    // again afterwards instead of using a reference taken before.
    activities::MapWindow& w() { return module<activities::MapWindow>(); }
    // Markers in child order, which is the order they were created in. Destroyed objects stay
    // among the children until the frame ends, so they are left out here; otherwise a check made
    // right after a redraw or a close would still count the old markers. Without a container the
    // list is empty.
    std::vector<GameObject*> markers() {
        std::vector<GameObject*> out;
        if (GameObject* c = w().MapContainer.get())
            for (size_t i = 0; i < c->childCount(); ++i)
                if (GameObject* m = c->child(static_cast<long long>(i)); m && !m->isDestroyed())
                    out.push_back(m);
        return out;
    }
    // Picks markers by template name and keeps their creation order, so index 0 and 1 match the
    // first and second entry of the group in the message.
    std::vector<GameObject*> named(std::string_view name) {
        std::vector<GameObject*> out;
        for (GameObject* m : markers())
            if (m->templateName() == name) out.push_back(m);
        return out;
    }
    std::string text(GameObject* m, std::initializer_list<long long> path) {
        GameObject* o = m;
        for (long long i : path) o = o ? o->child(i) : nullptr;
        return o ? textOf(o->handle()) : "<none>";
    }
    void expectAt(GameObject* m, Vec2 local) {
        // A fatal assertion leaves just this helper, not the calling test, so the null marker is
        // not dereferenced below and the caller's later checks still run.
        ASSERT_NE(m, nullptr);
        const Vec2 p = w().localPointOf(*m);
        EXPECT_NEAR(p.x, local.x, 1e-3) << m->templateName();
        EXPECT_NEAR(p.y, local.y, 1e-3) << m->templateName();
    }
    // Centre in canvas units. A marker inside the scaled, scrolled container and the scroll view
    // itself can be compared only in a space they share.
    Vec2 centreOnCanvas(const GameObject& o) {
        const auto r = h.ui().canvasRectOf(o);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(MapTest, EveryGroupIsDrawnAtItsPointInOrder) {
    serverSends("map", fullMap());
    auto& m = w();
    EXPECT_TRUE(isShown(m.MapPanel));
    // The container takes the picture's own size, "fx" by "fy". Zoom is applied through its scale,
    // not through this size.
    EXPECT_EQ(m.MapContainer.get()->rect().sizeDelta, (Vec2{1000, 500}));
    EXPECT_EQ(textOf(m.MapNameText), "Old Town");
    EXPECT_EQ(textOf(m.MapCoordsText), "X: 600 Y: 200");  // 301 / 1.5 = 200.67

    // The drawing order is the order of creation, group by group.
    std::vector<std::string> order;
    for (GameObject* g : markers()) order.emplace_back(g->templateName());
    EXPECT_EQ(order, (std::vector<std::string>{
                         "MapObjectPlayer", "mapDangerZone", "mapDangerZone", "mapGen",
                         "MapObjectClan", "MapObjectParty", "MapObjectEnemy", "MapObjectClanBot",
                         "MapObjectBoss", "MapObjectStorage", "MapObjectFp", "MapObjectFlag",
                         "MapObjectBuiling", "MapObjectBuiling", "MapObjectBed"}));

    GameObject* player = named("MapObjectPlayer")[0];
    // World x 600 gives 600 x 0.5 = 300. For y the picture height is taken off after scaling, so
    // world y 0 lies at -500 and 1000 at 0; here 150.95 - 500 = -349.05. The player's point is not
    // truncated.
    expectAt(player, {300, 301.9f * 0.5f - 500});
    EXPECT_EQ(text(player, {1}), "You");

    auto zones = named("mapDangerZone");
    expectAt(zones[0], {50, 100 - 500});
    // The fifth value is an opacity in steps of ten: 5 gives alpha 50.
    EXPECT_EQ(game::colorOf(zones[0]->handle()), Color::rgba8(255, 10, 0, 50));
    EXPECT_EQ(text(zones[0], {0, 0}), "0-10");
    // Spans sx·w by sy·h of the picture.
    const RectTransform& z = zones[0]->rect();
    // The zone's size is held in its anchors as a fraction of the picture, so the spans are
    // multiplied back: 50 of 2000 world units is 25 of 1000, and 40 of 1000 is 20 of 500.
    EXPECT_NEAR((z.anchorMax.x - z.anchorMin.x) * 1000, 25, 1e-3);
    EXPECT_NEAR((z.anchorMax.y - z.anchorMin.y) * 500, 20, 1e-3);
    // Every value truncated first; 260 wraps to 4.
    expectAt(zones[1], {5, 10 - 500});
    // Alpha keeps the low eight bits of 26 x 10: 260 - 256 = 4, so a high step can look almost
    // clear.
    EXPECT_EQ(game::colorOf(zones[1]->handle()), Color::rgba8(255, 10, 0, 4));
    EXPECT_EQ(text(zones[1], {0, 0}), "3-7");

    GameObject* gen = named("mapGen")[0];
    expectAt(gen, {150, 200 - 500});  // truncate(150.5), truncate(200.5)
    EXPECT_EQ(text(gen, {1}), "> Supply <");
    game::ItemSlot* slot = game::itemSlotOf(gen->child(2)->handle());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getType(), "medkit");
    // The slot is for display: it carries the ID -1 and cannot be dragged.
    EXPECT_EQ(slot->getSlotID(), -1);
    EXPECT_FALSE(slot->dragAndDropEnabled());
    auto* timer = gen->child(3)->get<game::timeToText>();
    ASSERT_NE(timer, nullptr);
    // The tolerance of one second allows for time that passes between drawing the marker and
    // reading the timer.
    EXPECT_NEAR(timer->getSecondsLeft(), 125, 1);  // counting down from the start
    EXPECT_TRUE(timer->changeColors);
    EXPECT_FALSE(timer->ignoreColors);
    EXPECT_FALSE(timer->mailTimer);

    // This group is truncated after scaling: 11 x 0.5 = 5.5 becomes 5 and 21 x 0.5 = 10.5 becomes
    // 10. An exact 5.5 would fail the 1e-3 tolerance.
    expectAt(named("MapObjectClan")[0], {5, 10 - 500});
    EXPECT_EQ(text(named("MapObjectParty")[0], {0}), "Ann");
    EXPECT_EQ(text(named("MapObjectBoss")[0], {0}), "Boss");
    // The percentage is cut, not rounded: 45.7 shows as 45.
    EXPECT_EQ(text(named("MapObjectStorage")[0], {0}), "45%");
    EXPECT_EQ(text(named("MapObjectFp")[0], {0}), "80%");
    expectAt(named("MapObjectFlag")[0], {9, 14 - 500});

    auto buildings = named("MapObjectBuiling");
    // Buildings keep their fractions: 19.5 x 0.5 = 9.75 and 29.5 x 0.5 = 14.75.
    expectAt(buildings[0], {9.75f, 14.75f - 500});  // not truncated
    EXPECT_EQ(text(buildings[0], {1}), "Bar");
    EXPECT_TRUE(buildings[0]->child(3)->activeSelf());
    EXPECT_FALSE(buildings[1]->child(3)->activeSelf());  // no "wish": as the template has it
    expectAt(named("MapObjectBed")[0], {15, 20 - 500});
}

TEST_F(MapTest, RussianTextsAndOptionalGroups) {
    // The language changes while the scene is already running, so these texts have to be chosen
    // when the message is drawn, not when the scene loads.
    settings.setString("lang", "RU");
    Json d = fullMap();
    // A group missing from the message is normal input: it leaves no marker, and the other groups
    // are still drawn.
    d.erase("fp");
    d.erase("bed");
    serverSends("map", d);
    EXPECT_EQ(textOf(w().MapNameText), "Старый город");
    EXPECT_EQ(text(named("MapObjectPlayer")[0], {1}), "Вы");
    EXPECT_EQ(text(named("MapObjectBoss")[0], {0}), "Босс");
    EXPECT_EQ(text(named("MapObjectBuiling")[1], {1}), "Трактир");
    EXPECT_TRUE(named("MapObjectFp").empty());
    EXPECT_TRUE(named("MapObjectBed").empty());
}

TEST_F(MapTest, OpensCentredOnThePlayerAtAnyZoom) {
    // Scales run from large to small because the loop below only zooms out. Its margin of 1e-4
    // absorbs the rounding of repeated 0.1 steps; as zoom stops at 0.5, a stored value a hair
    // above that would otherwise keep the loop running for ever.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        while (w().mapScale > scale + 1e-4f) w().zoom(-1);
        // One inner point and two opposite corners of the world. At the corners the view must
        // reach past the picture's edge to keep the player in the middle, so a scroll limit at the
        // edge would show up here.
        for (Json p : {place(600, 301.9f), place(0, 0), place(2000, 1000)}) {
            // "p" alone is enough to open the map; the other groups are optional.
            serverSends("map", Json{{"p", p}});
            frames(1);
            const Vec2 player = centreOnCanvas(*named("MapObjectPlayer")[0]);
            const Vec2 view = centreOnCanvas(*w().mapScrollRect.get());
            EXPECT_NEAR(player.x, view.x, 0.05f) << p.dump();
            EXPECT_NEAR(player.y, view.y, 0.05f) << p.dump();
        }
    }
}

TEST_F(MapTest, ZoomStepsAreKeptAcrossSceneLoads) {
    auto& m = w();
    // With nothing saved before, the scale in the settings is 1 once the scene has started.
    EXPECT_FLOAT_EQ(settings.getFloat("mapScale"), 1.0f);
    serverSends("map", fullMap());  // the buttons sit in the window
    std::vector<float> seen;
    // Five presses go from 1.0 to 0.5. The sixth must change nothing, which proves the lower
    // limit.
    for (int k = 0; k < 6; ++k) {
        tap(m.mapMinus);
        seen.push_back(m.mapScale);
    }
    const float down[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(seen[k], down[k], 1e-5) << k;
    EXPECT_NEAR(m.MapContainer.get()->transform().localScale.x, 0.5f, 1e-5);
    tap(m.mapPlus);
    tap(m.mapPlus);
    // Two steps up from 0.5 give 0.7, and the new scale is already in the settings, without
    // closing the window or leaving the scene.
    EXPECT_NEAR(settings.getFloat("mapScale"), 0.7f, 1e-5);

    // A second start builds the scene again; the module must take 0.7 from the settings and apply
    // it to the new container before any map message comes.
    start();
    EXPECT_NEAR(w().mapScale, 0.7f, 1e-5);
    EXPECT_NEAR(w().MapContainer.get()->transform().localScale.y, 0.7f, 1e-5);
    // Three steps reach 1.0 from 0.7; the last two press against the upper limit.
    for (int k = 0; k < 5; ++k) w().zoom(+1);
    EXPECT_FLOAT_EQ(w().mapScale, 1.0f);
}

TEST_F(MapTest, CloseRemovesTheMarkersAndReopeningAsksAgain) {
    auto& m = w();
    tap(m.MapButton);
    serverSends("map", fullMap());
    ASSERT_FALSE(markers().empty());
    // Counted after the opening press, so the difference below belongs to the close button alone.
    const int clicks = ctl()->clickSoundCount();
    tap(m.MapPanelCloseButton);
    EXPECT_FALSE(isShown(m.MapPanel));
    // No frame has run since the press, so this relies on markers() leaving out objects already
    // marked as destroyed.
    EXPECT_TRUE(markers().empty());
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
    tap(m.MapButton);
    // Each press of the map button sends its own request; the second is needed because closing
    // threw the markers away.
    EXPECT_EQ(tasks(), (std::vector<std::string>{"getMap", "getMap"}));
}

TEST_F(MapTest, TravelButtonShownByTheSnapshotSendsTp) {
    auto& m = w();
    // The title is set when the scene starts, before any "HUD" message.
    EXPECT_EQ(textOf(m.travelBaseButtonTitle), "Travel");
    serverSends("HUD", Json{{"tr", 1}});
    EXPECT_TRUE(isShown(m.travelBaseButtonObj));
    tap(m.travelBaseButton);
    EXPECT_EQ(tasks(), std::vector<std::string>{"tp"});
    // A snapshot without "tr" hides the button again, so its absence counts as a value and not as
    // "unchanged".
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(m.travelBaseButtonObj));

    settings.setString("lang", "RU");
    // Unlike the map's texts, this title is checked after a fresh boot and start in the new
    // language, since it is set at the start.
    bootAndStart();
    EXPECT_EQ(textOf(w().travelBaseButtonTitle), "Путешествие");
}

TEST_F(MapTest, BadInputIsLoggedAndTheRestDrawn) {
    auto& m = w();
    serverSendsNoData("map");
    EXPECT_FALSE(isShown(m.MapPanel));
    // No usable "p": nothing at all, the window stays closed.
    for (Json p : {Json(), Json("x"),
                   Json{{"fx", 1000}, {"fy", 500}, {"mx", 0}, {"my", 1000}, {"x", 1}, {"y", 1}},
                   Json{{"fx", 1000}, {"fy", -5}, {"mx", 10}, {"my", 10}, {"x", 1}, {"y", 1}},
                   Json{{"fx", "1"}, {"fy", 5}, {"mx", 10}, {"my", 10}, {"x", 1}, {"y", 1}}}) {
        // The cases are a missing "p", a text in its place, a world width of zero, which the scale
        // would divide by, a negative picture height, and a number sent as text.
        SCOPED_TRACE(p.dump());
        // Cleared in each round, so a line logged for an earlier case cannot satisfy this one.
        logLines.clear();
        Json d = fullMap();
        // A null case stands for the key being absent, not for a key that holds null.
        if (p.is_null())
            d.erase("p");
        else
            d["p"] = p;
        serverSends("map", d);
        EXPECT_TRUE(logged("[map] \"map\" without a usable \"p\""));
        EXPECT_FALSE(isShown(m.MapPanel));
    }
    // Bad entries are skipped, the good ones around them drawn.
    Json d = fullMap();
    // The three zones are one that is too short, one with text where a number belongs, and a good
    // one placed last, so drawing must go on after a bad entry.
    d["dz"] = Json::array({Json::array({1, 2}), Json::array({1, 2, 3, 4, "a", 0, 1}),
                           Json::array({100, 200, 50, 40, 5, 0, 10})});
    d["c"] = "many";
    d["ba"] = Json::array({Json::array({1, 2, 3, "medkit", 10})});
    // 1e39 is beyond the largest float, about 3.4e38, so that point cannot be placed and the entry
    // is dropped.
    d["s"] = Json::array({Json::array({1e39, 2, 3}), Json::array({1, 2, 3})});
    d["b"] = Json::array({Json{{"y", 1}}, 7});
    d["bed"] = Json{{"x", "no"}};
    // A town name that is no object empties the label but does not stop the window from opening.
    d["t"] = 5;
    logLines.clear();
    serverSends("map", d);
    EXPECT_TRUE(isShown(m.MapPanel));
    EXPECT_EQ(named("mapDangerZone").size(), 1u);
    EXPECT_TRUE(named("MapObjectClan").empty());
    EXPECT_TRUE(named("mapGen").empty());
    EXPECT_EQ(named("MapObjectStorage").size(), 1u);
    EXPECT_TRUE(named("MapObjectBuiling").empty());
    EXPECT_TRUE(named("MapObjectBed").empty());
    EXPECT_EQ(textOf(m.MapNameText), "");
    EXPECT_TRUE(logged("[map] a bad \"dz\" entry skipped"));
    EXPECT_TRUE(logged("[map] \"c\" is not a list"));
    EXPECT_TRUE(logged("[map] a bad \"ba\" entry"));
    EXPECT_TRUE(logged("[map] a bad \"b\" entry"));
    // A huge opacity step and level wrap instead of overflowing.
    d = Json{{"p", place()}, {"dz", Json::array({Json::array({1, 2, 3, 4, 3e9, -3e9, 3e9})})}};
    serverSends("map", d);
    ASSERT_EQ(named("mapDangerZone").size(), 1u);
    // The levels stop at the limits of int: -3e9 becomes -2147483648 and 3e9 becomes 2147483647.
    // The dash between them is the separator of the range.
    EXPECT_EQ(text(named("mapDangerZone")[0], {0, 0}), "-2147483648-2147483647");
}

}  // namespace
}  // namespace rot::test
