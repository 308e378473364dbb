// The clan page: the list of clans to join, the own clan's page key by key, the task list, the
// level bar, the leader's controls, what a missing key leaves, and the page's buttons.
#include <cmath>
#include <string>
#include <vector>

#include "game/components/button_with_id.h"
#include "game/components/clan_sign.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "social/clan/clan_page.h"
#include "tests/social/clan/clan_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::clan::ClanPage;

// A whole clan page led by `leader`.
Json page(int64_t leader, int open = 1) {
    // "newL" stands twice in the record: inside "objs" it holds the next leader's name, at the top
    // level the seconds left until the change, where 0 means that none is pending. "a0", "a1" and
    // "a2" feed slider1, slider2 and slider3 in that order. Each call builds a fresh object, so a
    // test may erase or overwrite keys without touching later pages. "mMax" is left out, which
    // keeps clanQuestsMaxActiveObj hidden.
    return Json{
        {"name", "Night Owls"},
        {"objs",
         {{"m", 4200}, {"mems", 12}, {"r", "EU"}, {"newL", {{"n", "Zed"}}}, {"q", Json::array()}}},
        {"newL", 0},
        {"raided", 2},
        {"pvp", 30},
        {"pve", 400},
        {"l", leader},
        {"o", open},
        {"lvl", 1},
        {"nexp", 500},
        {"d", "We hunt at night"},
        {"a0", 1},
        {"a1", 2},
        {"a2", 3}};
}

// The helpers fetch the page and its widgets anew at each call and dereference them unchecked, so
// the scene of the base class must be up before one is used.
class ClanPageTest : public ClanSceneTest {
  protected:
    ClanPage& p() { return module<ClanPage>(); }
    float sliderValue(const ObjectHandle& s) { return s.get()->get<ui::Slider>()->value(); }
    ui::InputField& description() { return *p().ClanDescription.get()->get<ui::InputField>(); }
    // Here k counts from the top of the drawn list, which can differ from the order of the
    // server's array; it must lie below childCount().
    GameObject& taskRow(int k) { return *p().clansQuestsList.get()->child(k); }
};

// The middle one of the three records has no "id" and so makes no row, while the third shows how
// odd values are drawn: "r" 12.9 is cut to 12, a numeric "n" reads as empty, and "o" 0 leaves the
// online line blank.
TEST_F(ClanPageTest, TheListOfClansToJoinFillsItsPageAndArmsTheJoinButtons) {
    welcome();
    serverSends(
        "clanData",
        Json{{"newClans", Json::array({Json{{"id", 5}, {"r", 2}, {"n", "Wolves"}, {"o", 3}},
                                       Json{{"r", 9}, {"n", "no id: skipped"}},
                                       Json{{"id", 6}, {"r", 12.9}, {"n", 4}, {"o", 0}}})}});
    const DialogObjects& d = ctl()->dialogs().objects();
    EXPECT_TRUE(isShown(d.newInterfacePanel));
    EXPECT_TRUE(isShown(d.recentClansPanel));
    EXPECT_FALSE(isShown(p().ClanPanel));
    GameObject* list = p().recentClansContent.get();
    ASSERT_EQ(list->childCount(), 2u);
    // A row has two parts: child 0 holds the sign, the name, the number from "r" and the online
    // line, in that order, and child 1 is the join button.
    GameObject* first = list->child(0)->child(0);
    EXPECT_EQ(textOf(first->child(1)->handle()), "Wolves");
    EXPECT_EQ(textOf(first->child(2)->handle()), "2");
    EXPECT_EQ(textOf(first->child(3)->handle()), "Players online: 3");
    // The sign's colour comes from the same "r" that is printed as the number, here 2.
    EXPECT_EQ(colorOf(first->child(0)->handle()), guildSignColor(2));
    GameObject* second = list->child(1)->child(0);
    EXPECT_EQ(textOf(second->child(1)->handle()), "") << "a name that is no text";
    EXPECT_EQ(textOf(second->child(2)->handle()), "12");
    EXPECT_EQ(textOf(second->child(3)->handle()), "") << "nobody online";

    // The click builds its request from these two fields, taskName as the event and ID as "id", so
    // both must be set when the row is drawn.
    const auto* join = list->child(0)->child(1)->get<buttonWithID>();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->ID, 5);
    EXPECT_EQ(join->taskName, "joinClan");
    // Reading the sent requests also empties the record, so this call drops what came before and
    // the next comparison sees the click alone.
    sent();
    ASSERT_TRUE(click(list->child(0)->child(1)->handle()));
    EXPECT_EQ(sent(), std::vector<std::string>{R"(joinClan {"id":5})"});

    // An empty list clears the rows and still opens only the list page.
    serverSends("clanData", Json{{"newClans", Json::array()}});
    // The pointer taken before the second message is still used here: the rows are replaced, but
    // the content object that holds them must survive.
    EXPECT_EQ(list->childCount(), 0u);
    EXPECT_FALSE(isShown(p().ClanPanel));
}

// Leadership is decided by comparing "l" with the own player's id. The pages run one after another
// on the same scene, so each case also proves that the controls of the one before are switched
// back.
TEST_F(ClanPageTest, TheLeaderAndAMemberSeeTheirOwnControls) {
    struct Case {
        const char* what;
        int64_t leader;
        int open;
        bool leaderBlocks;
        const char* accessCaption;
        bool openNotice;
    } cases[] = {
        {"leader, open clan", kOwnId, 1, true, "Close access", true},
        {"leader, closed clan", kOwnId, 0, true, "Open access", false},
        {"member, open clan", 99, 1, false, "", true},
        {"member, closed clan", 99, 2, false, "", false},
    };
    for (const Case& c : cases) {
        // The caption is blanked first because a member's page does not write it; without this the
        // text of the leader cases would still stand there and the expected "" would fail.
        setText(p().openClanText, "");
        // The flag is preset to the opposite of what the page should leave, so a page that forgot
        // to write it would fail in both directions.
        ctl()->rows.canPromote = !(c.leader == kOwnId);
        serverSends("clanData", page(c.leader, c.open));
        EXPECT_TRUE(isShown(p().ClanPanel)) << c.what;
        // These six objects make up the leader's block and must switch together; one left out of
        // the switch is named in the failure message.
        for (const ObjectHandle* o :
             {&p().openClanObj, &p().newLCancelObj, &p().newClanSetRegion,
              &p().ClanMenuOpenAlianceObj, &p().cWRadioObj, &p().cwLeaderObj})
            EXPECT_EQ(isShown(*o), c.leaderBlocks) << c.what << " " << o->get()->name();
        EXPECT_EQ(textOf(p().openClanText), c.accessCaption) << c.what;
        EXPECT_EQ(isShown(p().openedClan), c.openNotice) << c.what;
        EXPECT_EQ(ctl()->rows.canPromote, c.leaderBlocks) << c.what;
    }
    EXPECT_EQ(textOf(p().openedClanText), "Other survivors are free to join this clan.");
}

// The three pages are sent to the same scene, so what a later one leaves out shows whether a field
// is kept or emptied.
TEST_F(ClanPageTest, ThePageShowsNameBalanceStatisticsRegionDescriptionAndSwitches) {
    serverSends("clanData", page(kOwnId));
    EXPECT_EQ(textOf(p().ClanName), "Night Owls");
    EXPECT_EQ(textOf(p().cwLeaderBalance), "4200");
    EXPECT_EQ(textOf(p().ClanStats),
              "Active camps: 2\nPlayers killed: 30\nMonsters killed: 400\nActive members for the "
              "last 24 hours: 12");
    EXPECT_EQ(textOf(p().newClanRegionText), "Region: EU");
    EXPECT_EQ(description().text(), "We hunt at night");
    EXPECT_EQ(textOf(p().ClanMenuOpenRatingText), "Rating");
    EXPECT_TRUE(isShown(p().ClanMenu));
    EXPECT_FALSE(isShown(p().newLObj)) << "no change of leader pending";
    EXPECT_FALSE(isShown(p().clanQuestsMaxActiveObj));
    // "a1" is 2 and "a2" is 3 in the page, so slider2 stands at 2, and the caption beside slider3
    // follows its slider to "3".
    EXPECT_EQ(sliderValue(p().slider2), 2);
    EXPECT_EQ(textOf(p().AllianceSlider3), "3");

    // Without "mems" the statistics end with the label; without "r" the region stays.
    Json next = page(kOwnId);
    // The two absent keys are treated differently: the statistics text is built anew on each page
    // and ends up without its number, whereas the region text is simply not rewritten.
    next["objs"].erase("mems");
    next["objs"].erase("r");
    next["objs"]["mMax"] = 1;
    serverSends("clanData", next);
    EXPECT_TRUE(textOf(p().ClanStats).ends_with("last 24 hours: "));
    EXPECT_EQ(textOf(p().newClanRegionText), "Region: EU");
    EXPECT_TRUE(isShown(p().clanQuestsMaxActiveObj));
    EXPECT_TRUE(textOf(p().clanQuestsMaxActiveText).starts_with("You cannot participate"));

    // The language is read when a page is drawn, so the texts turn Russian with the next
    // "clanData" rather than with the setting itself.
    settings.setString("lang", "RU");
    serverSends("clanData", page(kOwnId));
    EXPECT_TRUE(textOf(p().ClanStats).starts_with("Активных баз: 2\nУбито выживших: 30"));
    EXPECT_EQ(textOf(p().openClanText), "Закрыть доступ");
}

TEST_F(ClanPageTest, APendingChangeOfLeaderShowsTheNextLeaderAndACountdown) {
    Json d = page(kOwnId);
    // 90061 seconds are 86400 + 3600 + 60 + 1, that is one day, one hour, one minute and one
    // second. After the first step 90060 are left, which print as "1d 01:01:00", so each unit of
    // the format is exercised.
    d["newL"] = 90061;
    serverSends("clanData", d);
    EXPECT_TRUE(isShown(p().newLObj));
    EXPECT_EQ(textOf(p().newLText), "The next clan leader:\nZed");
    const auto* timer = p().newLTime.get()->get<timeToText>();
    EXPECT_TRUE(timer->mailTimer);
    EXPECT_TRUE(timer->ignoreColors);
    // A countdown armed for the first time loses its first second at the next fixed step.
    EXPECT_EQ(timer->getSecondsLeft(), 90060);
    EXPECT_EQ(textOf(p().newLTime), "1d 01:01:00");
}

// The need roughly doubles from level to level: about 1000, 2000.67, 4002.67 and 8008.02 for
// levels 1 to 4. The text cuts both numbers to whole ones, but the bar divides the uncut values,
// which is why level 2 expects 1000 / 2000.67 and not one half.
TEST_F(ClanPageTest, TheLevelBarDividesTheExperienceByTheLevelsNeed) {
    struct Case {
        int level;
        double exp;
        const char* text;
        float scale;
    } cases[] = {
        {1, 500, "500/1000", 0.5f},
        {2, 1000, "1000/2000", 1000 / 2000.67f},
        {4, 8008.02, "8008/8008", 1.0f},
        {0, 0, "0/499", 0},
        // A level whose need is no finite number draws an empty bar.
        {200, 1e39, "2147483647/2147483647", 0},
    };
    for (const Case& c : cases) {
        Json d = page(kOwnId);
        d["lvl"] = c.level;
        d["nexp"] = c.exp;
        serverSends("clanData", d);
        EXPECT_EQ(textOf(p().clanLvlText), c.text) << c.level;
        // The bar is drawn through the x scale, from 0 for empty to 1 for full; the tolerance
        // absorbs the float division and the fraction in the need of level 1.
        EXPECT_NEAR(p().clanLvlLine.get()->transform().localScale.x, c.scale, 1e-4) << c.level;
        EXPECT_EQ(textOf(p().clanLevelText), std::to_string(c.level));
        EXPECT_EQ(colorOf(p().clanGuildEmblem), guildSignColor(c.level));
    }
    EXPECT_NEAR(social::clan::levelNeed(3), 4002.67f, 0.01f);
}

// A task with "g" 0 is put at the top as it is read and one with "g" 1 goes to the end. Wolves
// come first, fish goes below them, and the boss, read last, lands above both, so the drawn order
// is boss, wolves, fish.
TEST_F(ClanPageTest, TasksUnmarkedGoOnTopWithTheirTextsRewardsBarsAndTimers) {
    Json d = page(kOwnId);
    d["objs"]["q"] = Json::array({
        Json{{"t", "kill"},
             {"i", "w"},
             {"a", 50},
             {"d", 10},
             {"g", 0},
             {"tu", 120},
             {"r", {{"t", "ammo"}, {"a", 30}}}},
        Json{{"t", "do"}, {"i", "f"}, {"a", 10}, {"d", 0}, {"g", 1}, {"tu", 60}},
        Json{{"t", "kill"}, {"i", "boss"}, {"a", 100}, {"d", 120}, {"g", 0}, {"tu", 30}},
    });
    serverSends("clanData", d);
    ASSERT_EQ(p().clansQuestsList.get()->childCount(), 3u);
    EXPECT_EQ(childTexts(p().clansQuestsList, 0),
              (std::vector<std::string>{"Kill 100 Bloodsuckers", "Kill 50 wolves",
                                        "Catch any fish 10 times"}));
    // A full bar is 82 wide. 10 of 50 gives 16.4, drawn as 16, and 120 of 100 is capped at 82
    // while the counter keeps the true 120. The mark follows "g", not the progress: the finished
    // boss task has none.
    struct Row {
        const char* counter;
        float bar;
        bool mark, reward;
    } rows[] = {
        {"120/100", 82, false, false}, {"10/50", 16, false, true}, {"0/10", 0, true, false}};
    for (int k = 0; k < 3; ++k) {
        GameObject& row = taskRow(k);
        EXPECT_EQ(textOf(row.child(2)->child(1)->handle()), rows[k].counter) << k;
        EXPECT_EQ(row.child(2)->child(0)->rect().sizeDelta.x, rows[k].bar) << k;
        EXPECT_EQ(row.child(3)->activeSelf(), rows[k].mark) << k;
        EXPECT_EQ(row.child(1)->activeSelf(), rows[k].reward) << k;
    }
    // The wolves' task is the one with an "r", so its row alone shows a reward. The slot displays
    // the item without belonging to an inventory: its id is -1 and it cannot be dragged.
    const ItemSlot* reward = itemSlotOf(taskRow(1).child(1)->child(0)->handle());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getType(), "ammo");
    EXPECT_EQ(reward->getAmount(), 30);
    EXPECT_EQ(reward->getSlotID(), -1);
    EXPECT_FALSE(reward->dragAndDropEnabled());
    // The timer starts from "tu" and has already lost its first second, hence 119 and not 120.
    EXPECT_EQ(taskRow(1).child(4)->child(0)->get<timeToText>()->getSecondsLeft(), 120 - 1);

    // Without "q" the list stays; nothing to do and nothing done draws an empty bar.
    Json again = page(kOwnId);
    again["objs"].erase("q");
    serverSends("clanData", again);
    EXPECT_EQ(p().clansQuestsList.get()->childCount(), 3u);
    // An array that is present replaces the three old rows. The first task would divide 0 by 0 and
    // the second has done -3 of 5; both must end at width 0, never at a non-number or a negative
    // width. With no "i" the second text has nothing before " 5 times".
    again["objs"]["q"] = Json::array({Json{{"t", "run"}, {"a", 0}, {"d", 0}, {"g", 1}},
                                      Json{{"t", "do"}, {"a", 5}, {"d", -3}, {"g", 1}}});
    serverSends("clanData", again);
    EXPECT_EQ(childTexts(p().clansQuestsList, 0), (std::vector<std::string>{"", " 5 times"}));
    EXPECT_EQ(taskRow(0).child(2)->child(0)->rect().sizeDelta.x, 0);
    EXPECT_EQ(taskRow(1).child(2)->child(0)->rect().sizeDelta.x, 0);
}

// The texts are checked through the free function, so no page is drawn. An amount of 7.9 is cut to
// 7. An unknown target keeps the sentence and leaves the name out, trailing space included, while
// an unknown or absent type gives no text at all.
TEST_F(ClanPageTest, TaskTextsNameEveryTarget) {
    struct Case {
        const char* t;
        const char* i;
        const char* en;
        const char* ru;
    } cases[] = {
        {"kill", "b", "Kill 7 Angry Bears", "Уничтожить 7 Злобных Медведей"},
        {"kill", "z", "Kill 7 zombies", "Уничтожить 7 зомби"},
        {"kill", "dz", "Kill 7 dark zombies", "Уничтожить 7 тёмных зомби"},
        {"kill", "p", "Kill 7 survivors", "Уничтожить 7 выживших"},
        {"kill", "?", "Kill 7 ", "Уничтожить 7 "},
        {"do", "h", "Harvest any plant 7 times", "Собрать любой урожай 7 раз"},
        {"other", "h", "", ""},
    };
    for (const Case& c : cases) {
        const Json task{{"t", c.t}, {"i", c.i}, {"a", 7.9}};
        EXPECT_EQ(social::clan::taskText(task, Language::English), c.en);
        EXPECT_EQ(social::clan::taskText(task, Language::Russian), c.ru);
    }
    EXPECT_EQ(social::clan::taskText(Json{{"i", "w"}}, Language::English), "");
}

// The page is drawn key by key without a check beforehand or a rollback, so the order of reading
// decides what a broken record changes: the name comes before "pvp", the statistics and the
// leader's block after it.
TEST_F(ClanPageTest, AMissingRequiredKeyStopsThereAndKeepsTheRest) {
    serverSends("clanData", page(kOwnId));
    const std::string stats = textOf(p().ClanStats);
    Json d = page(99);
    d["name"] = "Renamed";
    d.erase("pvp");
    serverSends("clanData", d);
    EXPECT_EQ(textOf(p().ClanName), "Renamed") << "drawn before the missing key";
    EXPECT_EQ(textOf(p().ClanStats), stats) << "kept";
    // The record names 99 as leader, which would hide this block and clear canPromote; both still
    // show the state of the first page because the drawing ended earlier.
    EXPECT_TRUE(isShown(p().openClanObj)) << "the leader blocks come later and stay";
    EXPECT_TRUE(ctl()->rows.canPromote);
    EXPECT_TRUE(logged("required \"pvp\" is missing"));

    // A leader page without its switches stops before canPromote.
    Json noSwitches = page(kOwnId);
    noSwitches.erase("a1");
    // The flag was still true from the first page; clearing it here makes it visible that this
    // record never reaches the line that would set it again.
    ctl()->rows.canPromote = false;
    serverSends("clanData", noSwitches);
    EXPECT_EQ(sliderValue(p().slider1), 1);
    EXPECT_FALSE(ctl()->rows.canPromote);

    // Wrong types, no data and no object change nothing.
    Json wrong = page(kOwnId);
    // The id must be a number: the text "7" counts as missing and is not converted.
    wrong["l"] = "7";
    serverSends("clanData", wrong);
    EXPECT_TRUE(logged("required \"l\""));
    serverSendsNoData("clanData");
    serverSends("clanData", Json(5));
    EXPECT_TRUE(logged("clanData is not an object"));
    // The name had become "Renamed" and was put back by the record without "a1", whose name was
    // drawn before it stopped.
    EXPECT_EQ(textOf(p().ClanName), "Night Owls");
}

// The order of the cases matters: an unknown page name still opens the window with its three pages
// hidden, but writes no title, so "bogus" expects the one left by "leader".
TEST_F(ClanPageTest, TheClanWindowOpensOnOneOfItsThreePages) {
    struct Case {
        const char* page;
        bool radio, status, leader;
        const char* title;
    } cases[] = {
        {"radio", true, false, false, "Alliance"},
        {"status", false, true, false, "Statistics"},
        {"leader", false, false, true, "Clan balance"},
        {"bogus", false, false, false, "Clan balance"},
    };
    for (const Case& c : cases) {
        p().clanWindowOpen(c.page);
        EXPECT_TRUE(isShown(p().clanWindowPanel)) << c.page;
        EXPECT_EQ(isShown(p().clanWindowRadio), c.radio) << c.page;
        EXPECT_EQ(isShown(p().clanWindowStatus), c.status) << c.page;
        EXPECT_EQ(isShown(p().cwLeaderPanel), c.leader) << c.page;
        EXPECT_EQ(textOf(p().clanWindowTitle), c.title) << c.page;
    }
    // The same switch is now driven through the buttons, starting from the window that "bogus"
    // left open with no page in it.
    ASSERT_TRUE(click(p().cWStatus));
    EXPECT_TRUE(isShown(p().clanWindowStatus));
    ASSERT_TRUE(click(p().clanWindowPanelClose));
    EXPECT_FALSE(isShown(p().clanWindowPanel));
}

TEST_F(ClanPageTest, TheButtonsSendTheirRequests) {
    serverSends("clanData", page(kOwnId));
    // What was sent so far is dropped, so that the comparison below holds the clicks alone.
    sent();
    // Before "welcome": the access and region buttons and the tips task send nothing.
    for (const ObjectHandle* b : {&p().openClanButton, &p().newClanSetRegionButton, &p().cWAdvise})
        ASSERT_TRUE(click(*b));
    ASSERT_TRUE(click(p().clanButton));
    EXPECT_EQ(sent(), std::vector<std::string>{"clanData {}"}) << "clanData is sent regardless";

    welcome();
    sent();
    // The two advice buttons, one in the menu and one in the clan window, send the same task, so
    // it appears twice at the end.
    for (const ObjectHandle* b :
         {&p().openClanButton, &p().newClanSetRegionButton, &p().ClanMenuOpenAdvise, &p().cWAdvise})
        ASSERT_TRUE(click(*b));
    EXPECT_EQ(sent(), (std::vector<std::string>{"tCA {}", "setRegion {}", R"(t {"t":"clanAdvise"})",
                                                R"(t {"t":"clanAdvise"})"}));

    // The alliance switches: the panel opens, saving sends the three values and closes it.
    ASSERT_TRUE(click(p().AllianceButton));
    EXPECT_TRUE(isShown(p().AllianceObj));
    // Moving a slider sends nothing by itself; the values are read when saving. The new ones
    // differ from the page's 1, 2 and 3, so stale values would be noticed.
    p().slider1.get()->get<ui::Slider>()->setValue(0);
    p().slider2.get()->get<ui::Slider>()->setValue(0);
    p().slider3.get()->get<ui::Slider>()->setValue(9);
    EXPECT_EQ(textOf(p().AllianceSlider3), "9");
    ASSERT_TRUE(click(p().AllianceSave));
    EXPECT_FALSE(isShown(p().AllianceObj));
    EXPECT_EQ(sent(), std::vector<std::string>{R"(setAlliance {"s1":0,"s2":0,"s3":9})"});

    // The deposit and the cancel of a change of leader go through their confirmations.
    ASSERT_TRUE(click(p().cwLeaderAdd500Grimcoin));
    EXPECT_EQ(confirm().title, "Convert 500 Grimcoin to the clan?");
    EXPECT_EQ(confirm().value, "0");
    acceptConfirm();
    EXPECT_EQ(sent(), std::vector<std::string>{R"(t {"t":"addMoneyToClan500"})"});
    ASSERT_TRUE(click(p().newLCancel));
    EXPECT_EQ(confirm().type, "setLeaderCancel");
    acceptConfirm();
    EXPECT_EQ(sent(), std::vector<std::string>{R"(setLeaderCancel {"id":0})"});
}

TEST_F(ClanPageTest, TheDescriptionIsSavedAfterAConfirmationAsTyped) {
    serverSends("clanData", page(kOwnId));
    sent();
    // The text holds quotes and a backslash, which must be escaped in the JSON sent; pasted in raw
    // they would break the message. Setting the text does not end the edit, so onEndEdit is
    // invoked by hand.
    description().setText(R"(say "hi" \ bye)");
    description().onEndEdit.invoke(description().text());
    EXPECT_EQ(confirm().type, "saveDescription");
    EXPECT_EQ(confirm().title, "Save description?");
    acceptConfirm();
    EXPECT_EQ(sent(),
              std::vector<std::string>{R"(saveDescription {"description":"say \"hi\" \\ bye"})"});
}

TEST_F(ClanPageTest, CloseHidesThePageItsWindowAndTheMemberActions) {
    serverSends("clanData", page(kOwnId));
    p().clanWindowOpen("status");
    // The member actions are opened by hand, since the page does not open them; otherwise the
    // check that closing hides them would pass without proving anything.
    show(ctl()->panels.clanInteractPanel, true);
    const int clicks = ctl()->clickSoundCount();
    ASSERT_TRUE(click(p().ClanPanelCloseButton));
    EXPECT_FALSE(isShown(p().ClanPanel));
    EXPECT_FALSE(isShown(p().clanWindowPanel));
    EXPECT_FALSE(isShown(ctl()->panels.clanInteractPanel));
    // One click hides three things but must sound once.
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);

    // The list page's create button opens the name window for a clan.
    ctl()->dialogs().activateNewInterfacePage("newClans");
    ASSERT_TRUE(click(p().recentClansCreateClanButton));
    EXPECT_FALSE(isShown(ctl()->dialogs().objects().newInterfacePanel));
    EXPECT_EQ(ctl()->panels.saveWindowType, "clan");
    // The title is looked up after the click, because the search does not find hidden objects, as
    // the camp buttons' test relies on too.
    GameObject* title = engine->find("CreateClanTitleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textOf(title->handle()), "Create new clan");
}

TEST_F(ClanPageTest, TheCampButtonsShowWithTheSnapshotAndSendTheirTasks) {
    welcome();
    // The presence of a key counts, not its value: "capt" is 0 and the capture button is there all
    // the same.
    serverSends("HUD", Json{{"camp", 1}, {"capt", 0}});
    GameObject* details = engine->find("openCampDetails");
    GameObject* capture = engine->find("captureButton");
    ASSERT_NE(details, nullptr);
    ASSERT_NE(capture, nullptr);
    sent();
    ASSERT_TRUE(click(details->handle()));
    ASSERT_TRUE(click(capture->handle()));
    EXPECT_EQ(sent(),
              (std::vector<std::string>{R"(t {"t":"campDetails"})", R"(t {"t":"capture"})"}));
    serverSends("HUD", Json::object());
    EXPECT_EQ(engine->find("openCampDetails"), nullptr) << "hidden without \"camp\"";
}

TEST_F(ClanPageTest, TheClanButtonSitsInTheMainMenu) {
    GameObject* menu = ctl()->dialogs().objects().menuPanel.get();
    ASSERT_NE(menu, nullptr);
    // The button belongs to the page module but must hang below the main menu's panel to show and
    // hide with it; the same holds for the list of clans and its own panel.
    EXPECT_TRUE(p().clanButton.get()->isDescendantOf(menu));
    EXPECT_EQ(textOf(p().ClanText), "Clan");
    EXPECT_TRUE(p().recentClansContent.get()->isDescendantOf(
        ctl()->dialogs().objects().recentClansPanel.get()));
}

}  // namespace
}  // namespace rot::test
