// Start-up: camera scale, language and login text, registration, the start-up pieces of the
// neighbouring subsystems.
#include "activities/quests/quest_list_panel.h"
#include "game/server_events.h"
#include "items/craft_window.h"
#include "platform/draw/camera.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/test_data.h"

namespace rot::test {
namespace {

using namespace game;

// With stored false the setting is left absent and storedScale is ignored. The last four fields
// are what must hold after the first frame.
struct CameraCase {
    const char* name;
    bool stored;
    float storedScale;
    int server;
    float wantCamScale;
    float wantCameraSize;
    float wantStored;
    bool wantDynamicOffset;
};

class CameraScaleTest : public GameSceneTest, public ::testing::WithParamInterface<CameraCase> {};

// The settings go in before boot(), and one frame is then run so that the start code applies them.
TEST_P(CameraScaleTest, FollowsTheStoredScaleAndClassicMode) {
    const CameraCase& c = GetParam();
    if (c.stored) settings.setFloat("cameraScale", c.storedScale);
    settings.setInt("server", c.server);
    boot();
    // The size is set between boot() and the first frame, so a case that expects 6.0 afterwards
    // proves that start-up left the camera alone.
    ctl()->mainCamera()->orthographicSize = 6.0f;  // the scene's own size
    frames(1);
    EXPECT_FLOAT_EQ(ctl()->camera.camScale, c.wantCamScale);
    EXPECT_FLOAT_EQ(ctl()->mainCamera()->orthographicSize, c.wantCameraSize);
    // The setting is read back because start-up may change it: with none stored it becomes 7.2,
    // and on server 4 a stored 8.5 gives way to 7.0.
    EXPECT_FLOAT_EQ(settings.getFloat("cameraScale"), c.wantStored);
    EXPECT_EQ(ctl()->camera.canDynamicCameraOffset, c.wantDynamicOffset);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, CameraScaleTest,
    ::testing::Values(CameraCase{"absentKeepsSceneSize", false, 0, 0, 7.2f, 6.0f, 7.2f, true},
                      CameraCase{"stored85", true, 8.5f, 0, 8.5f, 8.5f, 8.5f, false},
                      CameraCase{"stored65", true, 6.5f, 0, 6.5f, 6.5f, 6.5f, false},
                      CameraCase{"stored8", true, 8.0f, 0, 8.0f, 8.0f, 8.0f, true},
                      CameraCase{"classicOverrides", true, 8.5f, 4, 7.0f, 7.0f, 7.0f, true},
                      CameraCase{"classicAbsent", false, 0, 4, 7.0f, 7.0f, 7.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The language sent and the language in use are separate expectations: a stored "de" is sent as it
// is while the game runs in "RU", and an absent one is sent as "" with the same result.
struct LoginCase {
    const char* name;
    int server;
    const char* region;  // nullptr: absent
    const char* lang;    // nullptr: absent
    const char* wantText;
    const char* wantCurrentLang;
};

class LoginTextTest : public GameSceneTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTextTest, WelcomeSendsTheLoginTextAndSectorTheSameRegion) {
    const LoginCase& c = GetParam();
    // The quote inside the token checks that it is escaped in the JSON; put in raw, it would end
    // the string early.
    settings.setString("userToken", "key-1\"x");
    settings.setInt("server", c.server);
    if (c.region) settings.setString("region", c.region);
    if (c.lang) settings.setString("lang", c.lang);
    bootAndStart();
    EXPECT_EQ(ctl()->language.currentLang, c.wantCurrentLang);
    welcome();
    auto sent = socket().emitsNamed("newPlayer");
    ASSERT_EQ(sent.size(), 1u);
    // The whole text is compared, so the order of the keys counts as well as their values.
    EXPECT_EQ(dumpJson(sent[0].data), c.wantText);

    ctl()->connectSector(2);
    auto sector = socket().emitsNamed("sector");
    ASSERT_EQ(sector.size(), 1u);
    EXPECT_EQ(sector[0].data["id"], 2);
    // The sector's region is compared with the one sent at login, not with a constant, so the two
    // messages cannot drift apart in any of the cases.
    EXPECT_EQ(sector[0].data["region"], sent[0].data["region"]);
}

// Server 3 sends the stored region, or "" when there is none. The cases on servers 0 and 1 send
// "RU", even with "EU" stored.
INSTANTIATE_TEST_SUITE_P(
    StartUp, LoginTextTest,
    ::testing::Values(LoginCase{"server3WithRegion", 3, "EU", "EN",
                                R"({"token":"key-1\"x","lang":"EN","region":"EU"})", "EN"},
                      LoginCase{"server3WithoutRegion", 3, nullptr, "EN",
                                R"({"token":"key-1\"x","lang":"EN","region":""})", "EN"},
                      LoginCase{"otherServerIgnoresRegion", 1, "EU", "RU",
                                R"({"token":"key-1\"x","lang":"RU","region":"RU"})", "RU"},
                      LoginCase{"langAbsent", 0, nullptr, nullptr,
                                R"({"token":"key-1\"x","lang":"","region":"RU"})", "RU"},
                      LoginCase{"otherLangIsRussian", 0, nullptr, "de",
                                R"({"token":"key-1\"x","lang":"de","region":"RU"})", "RU"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, StartUpConnectsToTheStoredUrlAndRegistersEveryEventInOrder) {
    settings.setString("urlSrv", "ws://10.0.0.5:3000/socket.io/?EIO=4&transport=websocket");
    bootAndStart();
    EXPECT_EQ(socket().url(), "ws://10.0.0.5:3000/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(socket().connectCount(), 1);
    EXPECT_TRUE(logged("ws://10.0.0.5:3000/socket.io/?EIO=4&transport=websocket"));
    // The 78 events of the game server, in their order of registration.
    const std::vector<std::string> expected = rot::test::testDataLines("game_server_events.txt");
    // The size is checked first, so a test data file that is cut short or has extra lines is
    // reported as such and not as a wrong registration.
    ASSERT_EQ(expected.size(), 78u);
    // Compares the order as well as the names, so moving a registration means changing the data
    // file too.
    EXPECT_EQ(socket().registrations(), expected);
    EXPECT_FALSE(logged("no handler"));
    EXPECT_TRUE(ctl()->connection.pingStarted);
    // The last ping time starts 5000 past kStart although no ping has been received yet.
    EXPECT_EQ(ctl()->connection.lastTimePingReceived, kStart + 5000);
    EXPECT_TRUE(isShown(ctl()->objects().ConnectingScreen));
    EXPECT_FLOAT_EQ(settings.getFloat("mapScale"), 1.0f);
}

// Uses boot() without the start step, so the value is the one the object was built with.
TEST_F(GameSceneTest, ConstructorStartsWithAnEmptyLoginText) {
    boot();
    EXPECT_EQ(ctl()->connection.encodedString, "");
}

TEST_F(GameSceneTest, TheAccessKeyNeverReachesTheLog) {
    settings.setString("userToken", "secret-access-key");
    // The key is placed in the stored token, in the address and in a server message, so each of
    // these routes to the log is covered.
    settings.setString("urlSrv", "ws://127.0.0.1:3000/?k=secret-access-key");
    bootAndStart();
    serverSends("srvRdy", Json{{"ip", "127.0.0.1"}, {"port", 3001}, {"t", "secret-access-key"}});
    // Makes sure the message that carries the key was really logged; otherwise the search below
    // could pass because nothing had been written about it.
    ASSERT_TRUE(logged("srvMsg received: srvRdy"));
    for (const auto& l : logLines) EXPECT_EQ(l.find("secret-access-key"), std::string::npos) << l;
}

struct CaptionCase {
    const char* lang;
    const char* reconnect;
    const char* sector3;
    const char* mainMenu;
    const char* title;
};

TEST_F(GameSceneTest, CaptionsFollowTheLanguageAndKeepTheSceneTexts) {
    // Each language gets its own boot, since the captions are checked as start-up leaves them.
    for (const CaptionCase& c :
         {CaptionCase{"EN", "Reconnect", "PvP Zone", "Main Menu", "Loading..."},
          CaptionCase{"RU", "Переподключиться", "Горячая Точка", "Главное меню", "Загрузка..."}}) {
        SCOPED_TRACE(c.lang);
        settings.setString("lang", c.lang);
        bootAndStart();
        const SceneObjects& o = ctl()->objects();
        EXPECT_EQ(textOf(o.reconnectText), c.reconnect);
        // Index 2 is the third sector, as the arrays count from 0.
        EXPECT_EQ(textOf(o.sectorNameText[2]), c.sector3);
        EXPECT_EQ(textOf(o.MainMenuTitle), c.mainMenu);
        EXPECT_EQ(textOf(o.ConnectingScreenTitle), c.title);
        // This text is only required to be non-empty: start-up must not wipe what the scene holds
        // there.
        EXPECT_FALSE(textOf(o.sectorEnter[4]).empty());
    }
}

TEST_F(GameSceneTest, CraftTabsAndQuestListAreSetUpAtStart) {
    bootAndStart();
    auto* items = ctl()->module<items::CraftWindow>();
    ASSERT_NE(items, nullptr);
    // The start category is "main", and the first tab's colour differs from the second's. The
    // second tab's picture and label, its children 0 and 1, have colours of their own to check.
    EXPECT_EQ(items->CraftCat, "main");
    EXPECT_EQ(colorOf(items->CraftCat1Obj), Color::rgba8(148, 111, 24));
    EXPECT_EQ(colorOf(items->CraftCat2Obj), Color::rgba8(25, 92, 88));
    GameObject* tab2 = items->CraftCat2Obj.get();
    EXPECT_EQ(tab2->child(0)->get<ui::RawImage>()->color, Color::rgba8(28, 69, 65));
    EXPECT_EQ(tab2->child(1)->get<ui::Label>()->color, Color::rgba8(123, 224, 220));

    auto* act = ctl()->module<activities::QuestListPanel>();
    EXPECT_TRUE(module<activities::QuestListPanel>().questsShow);
    EXPECT_TRUE(isShown(act->QuestListContent));
    EXPECT_EQ(textOf(act->OpenQuestContentText), "<");
    // One click must change the flag, the list's visibility and the arrow together: "<" goes with
    // a shown list and ">" with a hidden one.
    ASSERT_TRUE(click(act->OpenQuestContent));
    EXPECT_FALSE(module<activities::QuestListPanel>().questsShow);
    EXPECT_FALSE(isShown(act->QuestListContent));
    EXPECT_EQ(textOf(act->OpenQuestContentText), ">");
}

TEST_F(GameSceneTest, StoredQuestsSettingStartsWithTheListHidden) {
    // Stored before the boot because the list's state is set at start. The test above stores
    // nothing here and starts with the list shown.
    settings.setString("quests", "x");
    bootAndStart();
    auto* act = ctl()->module<activities::QuestListPanel>();
    EXPECT_FALSE(module<activities::QuestListPanel>().questsShow);
    EXPECT_FALSE(isShown(act->QuestListContent));
    EXPECT_EQ(textOf(act->OpenQuestContentText), ">");
}

}  // namespace
}  // namespace rot::test
