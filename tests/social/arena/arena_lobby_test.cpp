// The arena lobby: the first event opening it and the button opposite to it, a running match
// keeping both, the room places, the selected room's texts by type and language, the cover, the
// members, the own team's buttons, the values, the awards, the requests with their gates, the
// score and the countdown of the snapshot, the unlock by rank, the close with the arena shop, and
// bad payloads.
#include "social/arena/arena_lobby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/components/item_slot.h"
#include "game/widgets.h"
#include "items/event_shop.h"
#include "tests/support/window_test.h"

namespace rot::test {
namespace {

using game::isShown;
using game::show;
using game::textOf;

// A selected room: its type, the team counts, both member lists, the player's values.
Json room(const std::string& type, int id = 3, int b = 1, int r = 2, int m = 4) {
    // Builds a complete and valid payload. Tests overwrite single keys of the result, so a
    // difference on screen can be traced to that key. "t", the player's own team, is left out,
    // which means no team joined yet.
    return Json{{"ro", Json::array({{{"t", "arena"}}, {{"t", "flag"}}, {{"t", "pve2"}}})},
                {"id", id},
                {"ty", type},
                {"b", b},
                {"r", r},
                {"m", m},
                {"bl", Json::array({{{"n", "Ann"}, {"r", 1200}}, {{"n", "Bob"}, {"r", 0}}})},
                {"rl", Json::array({{{"n", "Cid"}, {"r", 7}}})},
                {"mmr", 1500},
                {"en", 80},
                {"aw", Json::array({{{"t", "coin1"}, {"tier", 0}, {"a", 30}, {"p", 100}},
                                    {{"t", "AK47"}, {"tier", 3}, {"a", 1}, {"p", 90}, {"b", 1}}})}};
}

class ArenaLobbyTest : public WindowTest {
  protected:
    // Pins the language to English after the base set-up; a test that wants Russian sets it
    // itself.
    void SetUp() override {
        WindowTest::SetUp();
        settings.setString("lang", "EN");
    }
    social::ArenaLobby& lobby() { return module<social::ArenaLobby>(); }
    std::string alertText() const { return textOf(ctl()->objects().AlertInfoText); }
    // The caption is the first child of the room place. k counts from 0.
    std::string roomCaption(size_t k) {
        return textOf(lobby().roomPlaces[k].get()->child(0)->handle());
    }
    // Slots are the children of ArenaAwards in order. The result can be null if the child carries
    // no slot, so the awards test asserts on it before reading.
    game::ItemSlot* award(size_t k) {
        return game::itemSlotOf(
            lobby().ArenaAwards.get()->child(static_cast<long long>(k))->handle());
    }
    // The four team holders: join blue, join red, leave blue, leave red.
    std::vector<bool> teamButtons() {
        auto& l = lobby();
        return {isShown(l.ArenaJoinBlueTeamObj), isShown(l.ArenaJoinRedTeamObj),
                isShown(l.ArenaLeaveBlueTeamObj), isShown(l.ArenaLeaveRedTeamObj)};
    }
};

TEST_F(ArenaLobbyTest, TheFirstEventOpensTheLobbyAndLaterOnesShowTheButtonOpposite) {
    start();
    auto& l = lobby();
    EXPECT_FALSE(isShown(l.ArenaPanel));
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
    // The scene's own Russian text is still there although the setting is English: the titles are
    // translated when the first event arrives, not at load.
    EXPECT_EQ(textOf(l.ArenaPolygonTitle), "Полигоны");
    serverSends("arena", Json{{"ro", Json::array({{{"t", "arena"}}})}});
    EXPECT_TRUE(isShown(l.ArenaPanel));
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
    // The first event sets ArenaLoc and clears ArenaFirstConnect. The cleared flag is what keeps
    // later events from opening the lobby by themselves.
    EXPECT_TRUE(l.ArenaLoc);
    EXPECT_FALSE(l.ArenaFirstConnect);
    EXPECT_EQ(textOf(l.ArenaPolygonTitle), "Polygons");
    EXPECT_EQ(textOf(l.ArenaRewardTitle), "Reward");
    EXPECT_EQ(textOf(l.ArenaPanelOpenTitle), "Arena");
    // No match runs: a snapshot leaves the open lobby without its button.
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));

    tap(l.ArenaCloseButton);
    EXPECT_FALSE(isShown(l.ArenaPanel));
    EXPECT_TRUE(isShown(l.ArenaPanelOpenObj));
    // A full room payload, yet the closed lobby stays closed and the button stays: the player's
    // choice outlasts later events.
    serverSends("arena", room("arena"));
    EXPECT_FALSE(isShown(l.ArenaPanel));
    EXPECT_TRUE(isShown(l.ArenaPanelOpenObj));

    // The button opens it again and asks for the lobby, once connected.
    tap(l.ArenaPanelOpen);
    EXPECT_TRUE(isShown(l.ArenaPanel));
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
    // Not connected yet, so the tap opens the panel on the client and sends nothing.
    EXPECT_TRUE(sent("t").empty());
    welcome();
    tap(l.ArenaCloseButton);
    // Counted after the close tap, so the difference below is the opening tap's sound alone.
    const int sounds = ctl()->clickSoundCount();
    tap(l.ArenaPanelOpen);
    EXPECT_EQ(sent("t"), std::vector<std::string>{R"({"t":"arenaSubscribe"})"});
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

TEST_F(ArenaLobbyTest, ARunningMatchHidesTheLobbyAndAnEventDuringItChangesNeither) {
    start();
    auto& l = lobby();
    // "a" marks a running match, "sR" and "sB" are the scores and "aT" is the time in seconds. The
    // fraction is dropped, so 12.9 shows as 12, and 65 s shows as 01:05.
    serverSends("HUD", Json{{"a", 1}, {"sR", 7}, {"sB", 12.9}, {"aT", 65}});
    EXPECT_TRUE(l.ArenaActive);
    EXPECT_TRUE(isShown(l.ArenaScorePanel));
    EXPECT_EQ(textOf(l.ArenaRedScore), "7");
    EXPECT_EQ(textOf(l.ArenaBlueScore), "12");
    EXPECT_EQ(textOf(l.ArenaTime), "01:05");
    // This is the first arena event, which would open the lobby, but the running match keeps both
    // panel and button hidden.
    serverSends("arena", room("flag"));
    EXPECT_FALSE(isShown(l.ArenaPanel));
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
    // It was the first event all the same: the lobby no longer opens by itself.
    EXPECT_FALSE(l.ArenaFirstConnect);
    // 3725 s is 62 min 5 s; the minutes wrap at the hour, 62 - 60 = 2, and there is no hours
    // field. The snapshot has no "sR", so the red score keeps its 7.
    serverSends("HUD", Json{{"a", 1}, {"aT", 3725}});
    EXPECT_EQ(textOf(l.ArenaTime), "02:05");
    EXPECT_EQ(textOf(l.ArenaRedScore), "7");
    // The match ends: the score goes and, the lobby being closed, the button comes back.
    serverSends("HUD", Json::object());
    EXPECT_FALSE(l.ArenaActive);
    EXPECT_FALSE(isShown(l.ArenaScorePanel));
    EXPECT_TRUE(isShown(l.ArenaPanelOpenObj));
    serverSends("arena", room("flag"));
    EXPECT_FALSE(isShown(l.ArenaPanel));
}

TEST_F(ArenaLobbyTest, WithoutAnArenaEventTheEndOfAMatchShowsNoButton) {
    start();
    serverSends("HUD", Json{{"a", 1}, {"aT", 10}});
    // The match ends just as in the test above, but no arena event has come, so there is no lobby
    // to offer and the button stays hidden.
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(lobby().ArenaPanelOpenObj));
}

TEST_F(ArenaLobbyTest, TheStartCountdownShowsOnTheAlertLineInTheLanguageOfTheSetting) {
    start();
    // Zero means no countdown, so the alert line is left alone.
    serverSends("HUD", Json{{"sT", 0}});
    EXPECT_EQ(alertText(), "");
    serverSends("HUD", Json{{"sT", 5}});
    EXPECT_EQ(alertText(), "Match will start in 5 seconds.");
    EXPECT_GT(game::alphaOf(ctl()->objects().AlertInfoText), 0.99f);
    settings.setString("lang", "RU");
    // The language is read at each snapshot, so the switch works without loading the scene again.
    // 12.7 is cut to 12, not rounded to 13.
    serverSends("HUD", Json{{"sT", 12.7}});
    EXPECT_EQ(alertText(), "Матч начнется через 12 сек.");
}

TEST_F(ArenaLobbyTest, RoomPlacesFollowTheListUpToSix) {
    start();
    auto& l = lobby();
    // Makes an event that has nothing but the room list, so no room is selected by it.
    const auto rooms = [](std::vector<std::string> types) {
        Json list = Json::array();
        for (const std::string& t : types) list.push_back({{"t", t}});
        return Json{{"ro", list}};
    };
    // Eight rooms for six places: the last two are ignored.
    serverSends("arena", rooms({"arena", "flag", "pve2", "pve1", "arena", "flag", "pve2", "flag"}));
    for (size_t k = 0; k < 6; ++k) EXPECT_TRUE(isShown(l.roomPlaces[k])) << k;
    EXPECT_EQ(roomCaption(0), "Deathmatch");
    EXPECT_EQ(roomCaption(1), "Flag holding");
    EXPECT_EQ(roomCaption(2), "Survival");
    EXPECT_EQ(roomCaption(3), "PvE");  // "pve1" keeps the place's own caption
    // Three rooms hide places 4..6; a place keeps its caption for a type it does not name.
    settings.setString("lang", "RU");
    serverSends("arena", rooms({"flag", "pve2", "pve1"}));
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(isShown(l.roomPlaces[k]), k < 3) << k;
    EXPECT_EQ(roomCaption(0), "Захват флага");
    EXPECT_EQ(roomCaption(1), "Выживание");
    // The third place was captioned "Survival" by the earlier list. "pve1" sets no caption, so
    // even the English wording stays after the switch to Russian.
    EXPECT_EQ(roomCaption(2), "Survival");
    // Without "ro" the places stay; without "id" no room is selected.
    l.arenaRoomID = 5;
    serverSends("arena", Json::object());
    EXPECT_TRUE(isShown(l.roomPlaces[2]));
    EXPECT_EQ(l.arenaRoomID, -1);
}

TEST_F(ArenaLobbyTest, TheSelectedRoomsTitleAndRulesByTypeAndLanguage) {
    struct Case {
        const char* lang;
        const char* type;
        const char* title;
        // Just the opening words, enough to tell the rules of one type and language from another.
        const char* rulesStart;
    };
    const Case cases[] = {
        {"EN", "arena", "Team Deathmatch - Polygon #3", "The team that destroys 20 enemies"},
        {"EN", "flag", "Flag Holding - Polygon #3", "Team wins when gets 20 points.\n\n"},
        {"EN", "pve2", "Survival - Polygon #3", "Fight against dangerous monsters"},
        {"RU", "arena", "Бой насмерть - Полигон #3", "Две команды сражаются до 20 очков.\nЗа 1"},
        {"RU", "flag", "Захват флага - Полигон #3", "Две команды сражаются до 20 очков.\nЗа 5"},
        {"RU", "pve2", "Выживание - Полигон #3", "Сразитесь против опасных монстров"},
    };
    start();
    auto& l = lobby();
    // The same lobby runs through all six cases, so each event has to replace both texts left by
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.type);
        settings.setString("lang", c.lang);
        serverSends("arena", room(c.type));
        EXPECT_EQ(textOf(l.ArenaTitleText), c.title);
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        EXPECT_EQ(textOf(l.ArenaRulesText).rfind(c.rulesStart, 0), 0u) << textOf(l.ArenaRulesText);
        const bool en = std::string(c.lang) == "EN";
        EXPECT_EQ(textOf(l.ArenaJoinBlueTitle), en ? "Join" : "Вступить");
        EXPECT_EQ(textOf(l.ArenaJoinRedTitle), en ? "Join" : "Вступить");
        EXPECT_EQ(textOf(l.ArenaLeaveBlueTitle), en ? "Cancel" : "Отмена");
        EXPECT_EQ(textOf(l.ArenaLeaveRedTitle), en ? "Cancel" : "Отмена");
    }
    // "pve1" keeps the last title and rules.
    serverSends("arena", room("pve1", 9));
    EXPECT_EQ(textOf(l.ArenaTitleText), "Выживание - Полигон #3");
    EXPECT_EQ(l.arenaRoomID, 9);
}

TEST_F(ArenaLobbyTest, TheCoverAndTheBlueTeamByTypeAndCounts) {
    // b, r and m are the blue count, the red count and the team size; cover and blue are the
    // expected visibility of the cover and of the blue block.
    struct Case {
        const char* type;
        int b, r, m;
        bool cover, blue;
    };
    // "arena" and "flag" are covered once both teams are full: 4/4 of 4 is, 4/3 and 0/4 are not.
    // In "pve2" the red count decides alone, so 0/4 is covered and 4/3 is not. Counts above the
    // size, 5/5 of 4, also count as full. The blue block is hidden for both pve types.
    const Case cases[] = {
        {"pve2", 0, 4, 4, true, false},  {"flag", 0, 4, 4, false, true},
        {"arena", 4, 4, 4, true, true},  {"arena", 4, 3, 4, false, true},
        {"pve2", 4, 3, 4, false, false}, {"pve1", 4, 4, 4, true, false},
        {"flag", 5, 5, 4, true, true},
    };
    start();
    auto& l = lobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.b) + "/" + std::to_string(c.r) +
                     "/" + std::to_string(c.m));
        serverSends("arena", room(c.type, 3, c.b, c.r, c.m));
        EXPECT_EQ(isShown(l.ArenaNoRooms), c.cover);
        EXPECT_EQ(isShown(l.ArenaBlueTeamObj), c.blue);
        if (c.cover) {
            EXPECT_EQ(textOf(l.ArenaNoRoomsTitle),
                      "This match has already started.\nWait until the match is over or select "
                      "another polygon.");
        }
    }
    // Another type keeps the blue team's block as it was.
    serverSends("arena", room("pve1"));
    serverSends("arena", room("ctf", 3, 1, 1, 4));
    EXPECT_FALSE(isShown(l.ArenaBlueTeamObj));
    EXPECT_FALSE(isShown(l.ArenaNoRooms));
    settings.setString("lang", "RU");
    serverSends("arena", room("pve2", 3, 0, 4, 4));
    EXPECT_EQ(textOf(l.ArenaNoRoomsTitle),
              "Этот матч уже начался.\nДождитесь окончания матча, либо выберите другой полигон.");
}

TEST_F(ArenaLobbyTest, TheTeamsMembersValuesAndOwnTeamButtons) {
    start();
    auto& l = lobby();
    serverSends("arena", room("arena"));
    // Ann gets a name line, a rating line and a blank line. Bob's rating is 0, so he gets his name
    // alone.
    EXPECT_EQ(textOf(l.blueTeamList), "Ann\nRating: 1200\n\nBob\n");
    EXPECT_EQ(textOf(l.redTeamList), "Cid\nRating: 7\n\n");
    // The number comes from "b", not from the length of the member list: two names are listed, but
    // the count says 1.
    EXPECT_EQ(textOf(l.ArenaBlueTitleText), "Blue\n1/4");
    EXPECT_EQ(textOf(l.ArenaRedTitleText), "Red\n2/4");
    EXPECT_EQ(textOf(l.ArenaParams), "Rating: 1500\n\nEnergy: 80/100");
    EXPECT_EQ(teamButtons(), (std::vector<bool>{true, true, false, false}));

    // The expected flags follow the order of teamButtons(): join blue, join red, leave blue, leave
    // red.
    struct Case {
        Json team;
        std::vector<bool> buttons;
    };
    // A team by another name hides all four buttons, which differs from a payload without "t",
    // where both join buttons show.
    const Case cases[] = {
        {"blue", {false, false, true, false}},
        {"red", {false, false, false, true}},
        {"green", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dumpJson(c.team));
        Json d = room("arena");
        d["t"] = c.team;
        serverSends("arena", d);
        EXPECT_EQ(teamButtons(), c.buttons);
    }

    settings.setString("lang", "RU");
    Json d = room("flag");
    // An empty list clears the text, so the English names of the first event must be gone. A
    // rating of 3.9 is cut to 3.
    d["bl"] = Json::array();
    d["rl"] = Json::array({{{"n", "Дед"}, {"r", 3.9}}});
    serverSends("arena", d);
    EXPECT_EQ(textOf(l.blueTeamList), "");
    EXPECT_EQ(textOf(l.redTeamList), "Дед\nРейтинг: 3\n\n");
    EXPECT_EQ(textOf(l.ArenaBlueTitleText), "Синие\n1/4");
    EXPECT_EQ(textOf(l.ArenaRedTitleText), "Красные\n2/4");
    EXPECT_EQ(textOf(l.ArenaParams), "Рейтинг: 1500\n\nЭнергия: 80/100");
}

TEST_F(ArenaLobbyTest, AwardsFillTheirSlotsInOrderAndEveryEventResetsThem) {
    start();
    Json d = room("arena");
    // The second entry has no "t", so its slot is empty but still takes its place: AK47 lands in
    // slot 2, not slot 1.
    d["aw"] = Json::array({{{"t", "coin2"}, {"tier", 0}, {"a", 30}, {"p", 100}, {"s", 1}},
                           {{"a", 5}},
                           {{"t", "AK47"}, {"tier", 3}, {"a", 1}, {"p", 90}, {"b", 1}},
                           {{"t", "wood"}, {"tier", 1}, {"a", 4}, {"p", 100}}});
    serverSends("arena", d);
    const char* types[] = {"coin2", "empty", "AK47", "wood"};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(award(k), nullptr);
        EXPECT_EQ(award(k)->getType(), types[k]);
        // The slots are for display: they have no inventory position and cannot be dragged.
        EXPECT_EQ(award(k)->getSlotID(), -1);
        EXPECT_FALSE(award(k)->dragAndDropEnabled());
    }
    EXPECT_EQ(award(0)->getAmount(), 30);
    // One award: the other slots are empty again.
    d["aw"] = Json::array({{{"t", "coin1"}, {"tier", 0}, {"a", 2}, {"p", 100}}});
    serverSends("arena", d);
    EXPECT_EQ(award(0)->getType(), "coin1");
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(award(k)->getType(), "empty") << k;
}

TEST_F(ArenaLobbyTest, NoSelectedRoomDrawsTheRoomButLeavesTheTeamsValuesAndAwards) {
    start();
    auto& l = lobby();
    serverSends("arena", room("arena"));
    // Follows a normal room 3, so each check shows either the new value or the one left over. With
    // id -1 the title, cover and member lists are redrawn, while the buttons, team counts, rating
    // and awards stay. The full counts 4/4 do raise the cover even though the blue title still
    // says 1/4.
    Json none = room("flag", -1, 4, 4, 4);
    none["bl"] = Json::array({{{"n", "Eve"}, {"r", 0}}});
    none["t"] = "blue";
    none["mmr"] = 1;
    none["aw"] = Json::array();
    serverSends("arena", none);
    EXPECT_EQ(l.arenaRoomID, -1);
    EXPECT_EQ(textOf(l.ArenaTitleText), "Flag Holding - Polygon #-1");
    EXPECT_TRUE(isShown(l.ArenaNoRooms));
    EXPECT_EQ(textOf(l.blueTeamList), "Eve\n");
    EXPECT_EQ(teamButtons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(textOf(l.ArenaBlueTitleText), "Blue\n1/4");
    EXPECT_EQ(textOf(l.ArenaParams), "Rating: 1500\n\nEnergy: 80/100");
    EXPECT_EQ(award(0)->getType(), "coin1");
}

TEST_F(ArenaLobbyTest, RequestsAndTheirGates) {
    start();
    auto& l = lobby();
    // The list has rooms but the event has no "id", so arenaRoomID is -1.
    serverSends("arena", Json{{"ro", Json::array({{{"t", "arena"}}, {{"t", "flag"}}})}});
    // No room selected: joining only plays the sound.
    const int sounds = ctl()->clickSoundCount();
    tap(l.ArenaJoinBlueTeam);
    EXPECT_TRUE(sent("joinTeam").empty());
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    // The place number, not the room's id; sent before any "welcome".
    tap(l.roomButtons[1]);
    // Button index 1 sends 2, since places are numbered from 1 on the wire.
    EXPECT_EQ(sent("arenaSelect"), std::vector<std::string>{R"({"id":2})"});
    serverSends("arena", room("flag", 17));
    // Both taps send the id 17 taken from the last event. The first changes nothing on the client,
    // which waits for the server's next event, so the second is sent too.
    tap(l.ArenaJoinRedTeam);
    tap(l.ArenaJoinBlueTeam);
    EXPECT_EQ(sent("joinTeam"),
              (std::vector<std::string>{R"({"id":17,"t":"red"})", R"({"id":17,"t":"blue"})"}));
    // Leaving is a task: only while connected.
    Json in = room("flag", 17);
    in["t"] = "red";
    serverSends("arena", in);
    tap(l.ArenaLeaveRedTeam);
    // Unlike selecting and joining, leaving is dropped before "welcome". It is not queued either:
    // the list at the end holds two messages for three taps.
    EXPECT_TRUE(sent("t").empty());
    welcome();
    tap(l.ArenaLeaveRedTeam);
    // Switches the visible leave button to the blue one; both buttons send the same message, with
    // no team in it.
    in["t"] = "blue";
    serverSends("arena", in);
    tap(l.ArenaLeaveBlueTeam);
    EXPECT_EQ(sent("t"),
              (std::vector<std::string>{R"({"t":"leaveArena"})", R"({"t":"leaveArena"})"}));
}

TEST_F(ArenaLobbyTest, TheCloseButtonAlsoClosesTheArenaShop) {
    start();
    auto& l = lobby();
    items::EventShop* shop = nullptr;
    // There can be several event shops, told apart by the address of their spec, so this compares
    // pointers.
    for (items::EventShop* s : ctl()->modulesOf<items::EventShop>())
        if (&s->spec() == &items::kArenaShop) shop = s;
    ASSERT_NE(shop, nullptr);
    serverSends("arena", room("arena"));
    const Json wood{{"t", "wood"}, {"tier", 1}, {"a", 1}, {"p", 100}};
    serverSends("arenaShop", Json{{"l", Json::array({{{"id", 1},
                                                      {"t", "Wood"},
                                                      {"p", 5},
                                                      {"r", 3},
                                                      {"c", "coin1"},
                                                      {"reward", wood}}})},
                                  {"t", 600}});
    // Lets the shop build its rows and show its panel; without both, the checks after closing
    // would prove nothing.
    frames(1);
    ASSERT_FALSE(shop->rows().empty());
    ASSERT_TRUE(isShown(shop->panel));
    tap(l.ArenaCloseButton);
    frames(1);
    EXPECT_FALSE(isShown(shop->panel));
    EXPECT_TRUE(shop->rows().empty());
    EXPECT_FALSE(isShown(l.ArenaPanel));
}

TEST_F(ArenaLobbyTest, TheButtonUnlocksOnceWhenTheRankReachesTheLevel) {
    start();
    auto& l = lobby();
    game::OwnAvatarView& own = standInOwnAvatar();
    // One below the level of 5 sent next, so the frames that follow must not unlock anything.
    own._rank = 4;
    serverSends("playerAdded", Json{{"unit_id", 1}, {"arenaSub", 1}, {"arenaLvl", 5}});
    frames(10);
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
    EXPECT_FALSE(l.arenaEnabled);
    // No message announces the new rank: the lobby has to notice it while frames run.
    own._rank = 5;
    frames(5);
    EXPECT_TRUE(l.arenaEnabled);
    EXPECT_TRUE(isShown(l.ArenaPanelOpenObj));
    EXPECT_EQ(textOf(l.ArenaPanelOpenTitle), "Arena");
    // Once per scene load.
    show(l.ArenaPanelOpenObj, false);
    own._rank = 9;
    frames(10);
    EXPECT_FALSE(isShown(l.ArenaPanelOpenObj));
}

TEST_F(ArenaLobbyTest, WithoutTheSubscriptionNoRankUnlocksTheButton) {
    start();
    game::OwnAvatarView& own = standInOwnAvatar();
    // Far above the required 5, so "arenaSub" of 0 is the one thing holding the button back.
    own._rank = 40;
    serverSends("playerAdded", Json{{"unit_id", 1}, {"arenaSub", 0}, {"arenaLvl", 5}});
    frames(10);
    EXPECT_FALSE(isShown(lobby().ArenaPanelOpenObj));
}

TEST_F(ArenaLobbyTest, TheNoteIsSetInEnglishOnly) {
    start();
    EXPECT_EQ(textOf(lobby().ArenaDoesntBreakItemsInfo),
              "In the arena you will have random weapons.\nThe durability of your items will not "
              "decrease during the match.");
    settings.setString("lang", "RU");
    // The note is written at scene load, so the language change needs a second start(). In Russian
    // the scene's own text is left in place.
    start();
    EXPECT_EQ(textOf(lobby().ArenaDoesntBreakItemsInfo).rfind("На арене", 0), 0u);
}

TEST_F(ArenaLobbyTest, BadValuesAreLoggedAndTheRestApplies) {
    start();
    auto& l = lobby();
    // A good room first, so the checks below can tell a value that was kept from one that was
    // reset.
    serverSends("arena", room("arena"));
    serverSendsNoData("arena");
    serverSends("arena", Json::array({1, 2}));
    EXPECT_TRUE(logged("[arena] \"arena\" is not an object"));
    EXPECT_EQ(textOf(l.ArenaTitleText), "Team Deathmatch - Polygon #3");

    // "id" and "ty" stay valid while the other changed keys have a wrong type. The event must
    // still select room 4 and set its title, with each bad key handled by itself.
    Json d = room("flag", 4);
    d["ro"] = "rooms";
    d["b"] = "many";
    d["bl"] = Json::object();
    d["rl"] = Json::array({{{"n", 5}}, {{"n", "Zed"}, {"r", "high"}}, 7});
    d["t"] = 1;
    d["mmr"] = nullptr;
    d["aw"] = Json::array({{{"t", 3}}, {{"t", "wood"}, {"a", "x"}}, "coin"});
    serverSends("arena", d);
    EXPECT_TRUE(isShown(l.roomPlaces[2]));
    EXPECT_EQ(l.arenaRoomID, 4);
    EXPECT_EQ(textOf(l.ArenaTitleText), "Flag Holding - Polygon #4");
    EXPECT_EQ(textOf(l.blueTeamList), "Ann\nRating: 1200\n\nBob\n");
    // The numeric nickname and the bare 7 are skipped. Zed is listed without a rating, because a
    // text rating reads as none.
    EXPECT_EQ(textOf(l.redTeamList), "Zed\n");
    EXPECT_EQ(textOf(l.ArenaBlueTitleText), "Blue\n1/4");
    EXPECT_EQ(textOf(l.ArenaParams), "Rating: 1500\n\nEnergy: 80/100");
    // A "t" that is not a text is treated like a missing one, so both join buttons show.
    EXPECT_EQ(teamButtons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(award(0)->getType(), "empty");
    // A bad amount does not cost the award its type, whereas a bad type or an entry that is no
    // object leaves the slot empty.
    EXPECT_EQ(award(1)->getType(), "wood");
    EXPECT_EQ(award(2)->getType(), "empty");
    for (const char* line :
         {"\"ro\" is not a list", "\"b\" is not a number", "\"bl\" is not a list",
          "a member without a nickname", "\"t\" is not a team", "award 0: \"t\" is not a text",
          "award 2 is not an object"})
        EXPECT_TRUE(logged(line)) << line;

    // Ids and counts out of every range: no room is named by a text, huge counts saturate.
    Json huge = room("arena", 5);
    huge["id"] = "5";
    serverSends("arena", huge);
    // An "id" of the wrong type keeps the last room, 4, whereas a missing "id" resets it to -1.
    EXPECT_EQ(l.arenaRoomID, 4);
    EXPECT_TRUE(logged("\"id\" is not a room number"));
    huge = room("arena", 6, 1, 1, 4);
    // Converting a floating value outside the int range is undefined in C++, so the numbers must
    // be limited first: 1e30 and 1e39 end at 2147483647 and -1e300 at -2147483648. 1e39 is also
    // beyond what a float can hold.
    huge["b"] = 1e30;
    huge["m"] = 1e39;
    huge["mmr"] = -1e300;
    serverSends("arena", huge);
    EXPECT_EQ(textOf(l.ArenaBlueTitleText), "Blue\n2147483647/2147483647");
    EXPECT_EQ(textOf(l.ArenaParams), "Rating: -2147483648\n\nEnergy: 80/100");
    // The snapshot's numbers follow the same limits, and a negative time shows as zero instead of
    // a negative clock.
    serverSends("HUD", Json{{"a", 1}, {"sR", "x"}, {"sB", 1e30}, {"aT", -5}});
    EXPECT_EQ(textOf(l.ArenaBlueScore), "2147483647");
    EXPECT_EQ(textOf(l.ArenaTime), "00:00");
}

}  // namespace
}  // namespace rot::test
