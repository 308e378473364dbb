// The skills pages and the combat buttons: every button's request, gate and sound; the
// operations bound to no control; both pages drawn from the server's answers, bad values
// included.
#include <string>
#include <vector>

#include "game/hud/hud_module.h"
#include "game/settings/settings_window.h"
#include "game/skills/skills_module.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"

namespace rot::test {
namespace {

using namespace game;
using Emits = std::vector<std::string>;

// Stores English before a test boots the game, so the expected texts are English until a test
// stores another language. The helpers go through the live modules at each call, so they stay
// valid after a reboot within the same test.
class SkillsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
    }
    SkillsModule& skills() { return module<SkillsModule>(); }
    const HudObjects& hud() { return module<HudModule>().o; }
    // What the server received since the last clear, as event + body; `besidesTicks` leaves out
    // what the fixed step sends by itself ("ping1", the task tick's "gd").
    Emits emitted(bool besidesTicks = false) const {
        // Each entry is the event name followed directly by its JSON body, so an event "t" with
        // {"t":"gd"} becomes t{"t":"gd"} and an event with an empty object becomes rolling{}.
        // Order is kept, so comparing with an Emits list also checks the order of sending.
        Emits out;
        for (const auto& e : socket().emits()) {
            std::string line = e.event + dumpJson(e.data);
            // "ping1" is dropped in either mode. The "gd" line is dropped only on request, because
            // rolling, teleport and energyAttack send a "gd" of their own, and the tests for those
            // must still see it.
            if (e.event == "ping1" || (besidesTicks && line == R"(t{"t":"gd"})")) continue;
            out.push_back(std::move(line));
        }
        return out;
    }
    // Rows are counted from 0, and a hidden row is still a child, so row(1) can be asked for its
    // activeSelf() after the page has hidden it.
    GameObject* row(int k) { return skills().skillsListObj.get()->child(k); }
    // In a row, child 2 holds the skill's name and child 3 its description. Child 0 is the graphic
    // that takes the rarity colour, which rowColor() reads.
    std::string rowText(int k, int child) { return textOf(row(k)->child(child)->handle()); }
    Color rowColor(int k) { return colorOf(row(k)->child(0)->handle()); }
};

TEST_F(SkillsTest, EveryButtonSendsItsRequestWithItsGateAndSound) {
    // The handle is a callable because the table is built before bootAndStart(). Each handle is
    // thus read when the loop reaches its case, once the game is running.
    struct Case {
        const char* button;
        std::function<ObjectHandle()> handle;
        Emits offline;  // before "welcome"
        // An empty list means that nothing may be sent, which is how the gate shows: a request
        // listed here but not under offline needs the connection first.
        Emits online;
        bool sound;
        // Use an empty string for none, never nullptr, because the loop reads the first character.
        const char* confirmType;  // the confirm window it opens instead, if any
    };
    // The inner lambda outlives the call to own(), so it copies the member pointer h; a reference
    // to that parameter would dangle by the time the loop calls it.
    const auto own = [this](ObjectHandle SkillsModule::*h) {
        return [this, h] { return skills().*h; };
    };
    const auto ofHud = [this](ObjectHandle HudObjects::*h) {
        return [this, h] { return hud().*h; };
    };
    const auto tick = [this](ObjectHandle SettingsWindow::*h) {
        return [this, h] { return module<SettingsWindow>().*h; };
    };
    // The cases fall into three groups. Most requests go out only after "welcome". The skup
    // choices and the three pvp, pve and run switches go out in both states. The discard and reset
    // buttons send nothing themselves and open a confirm window. Rolling and teleport are the
    // silent ones, and both send "gd" ahead of their own event.
    const Case cases[] = {
        {"openSkills", own(&SkillsModule::openSkills), {}, {R"(t{"t":"skills"})"}, true, ""},
        {"skillsUp", own(&SkillsModule::skillsUp), {}, {R"(t{"t":"skillsUp"})"}, true, ""},
        {"skup1",
         [this] { return skills().skup[0]; },
         {R"(skup{"s":0})"},
         {R"(skup{"s":0})"},
         true,
         ""},
        {"skup2",
         [this] { return skills().skup[1]; },
         {R"(skup{"s":1})"},
         {R"(skup{"s":1})"},
         true,
         ""},
        {"skup3",
         [this] { return skills().skup[2]; },
         {R"(skup{"s":2})"},
         {R"(skup{"s":2})"},
         true,
         ""},
        {"skillsDiscard", own(&SkillsModule::skillsDiscard), {}, {}, true, "skillsDiscard"},
        {"skillsReset", own(&SkillsModule::skillsReset), {}, {}, true, "skillsReset"},
        {"allPossibleSkills",
         own(&SkillsModule::allPossibleSkills),
         {},
         {R"(t{"t":"allSkillsList"})"},
         true,
         ""},
        {"healingAura", ofHud(&HudObjects::healingAura), {}, {R"(t{"t":"spell6"})"}, true, ""},
        {"armorAura", ofHud(&HudObjects::armorAura), {}, {R"(t{"t":"spell7"})"}, true, ""},
        {"joinBikeButton", ofHud(&HudObjects::joinBikeButton), {}, {R"(t{"t":"sBike"})"}, true, ""},
        {"bulletPadButton",
         [this] { return ctl()->objects().bulletPadButton; },
         {},
         {R"(t{"t":"bulrel"})"},
         true,
         ""},
        {"rollingButton",
         ofHud(&HudObjects::rollingButton),
         {},
         {R"(t{"t":"gd"})", "rolling{}"},
         false,
         ""},
        {"teleportButton",
         ofHud(&HudObjects::teleportButton),
         {},
         {R"(t{"t":"gd"})", "teleport{}"},
         false,
         ""},
        {"tickButtonAp",
         tick(&SettingsWindow::tickButtonAp),
         {"pvpSwitch{}"},
         {"pvpSwitch{}"},
         true,
         ""},
        {"tickButtonAm",
         tick(&SettingsWindow::tickButtonAm),
         {"pveSwitch{}"},
         {"pveSwitch{}"},
         true,
         ""},
        {"tickButtonAr",
         tick(&SettingsWindow::tickButtonAr),
         {"runSwitch{}"},
         {"runSwitch{}"},
         true,
         ""},
    };
    bootAndStart();
    // The offline pass has to come first, since welcome() connects the same running game that the
    // second pass goes on using.
    for (bool connected : {false, true}) {
        if (connected) welcome();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (connected ? " online" : " offline"));
            const ObjectHandle button = c.handle();
            ASSERT_NE(button.get(), nullptr);
            // Comparing the object's scene name with the case catches a handle that is bound to
            // the wrong button, which a mere null check would let through.
            EXPECT_EQ(button.get()->name(), c.button);
            // An earlier case may have left the confirm window open. Without hiding it here, the
            // case after skillsReset would find it shown and fail, and skillsReset itself would
            // pass on the window opened by skillsDiscard.
            show(ctl()->dialogs().objects().ConfirmWindowPanel, false);
            socket().clearEmits();
            // The counter runs on through the whole test, so the sound is checked as a difference:
            // plus 1 where the case expects one, unchanged otherwise.
            const int sounds = ctl()->clickSoundCount();
            ASSERT_TRUE(click(button));
            // The unfiltered list is compared, so an extra "gd" or a missing one fails the case.
            EXPECT_EQ(emitted(), connected ? c.online : c.offline);
            EXPECT_EQ(ctl()->clickSoundCount(), sounds + (c.sound ? 1 : 0));
            const bool opens = *c.confirmType != '\0';
            EXPECT_EQ(isShown(ctl()->dialogs().objects().ConfirmWindowPanel), opens);
            if (opens) {
                EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().type, c.confirmType);
            }
        }
    }
}

// The game is booted once and the language is changed between clicks, so the titles and texts must
// follow the setting without a restart.
TEST_F(SkillsTest, TheConfirmWindowsSpeakTheStoredLanguage) {
    struct Case {
        const char* lang;
        ObjectHandle SkillsModule::*button;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"EN", &SkillsModule::skillsDiscard, "Refresh skills?", "Do you want to refresh skills?"},
        {"RU", &SkillsModule::skillsDiscard, "Обновить список навыков?",
         "Вы уверены, что хотите обновить список навыков?"},
        {"EN", &SkillsModule::skillsReset, "Reset skills?",
         "Do you want to reset all skills you've learnt?"},
        {"RU", &SkillsModule::skillsReset, "Сбросить навыки?",
         "Вы уверены, что хотите сбросить список изученных навыков?"},
    };
    bootAndStart();
    for (const Case& c : cases) {
        settings.setString("lang", c.lang);  // read at each use
        ASSERT_TRUE(click(skills().*c.button));
        // The window from the previous case is not closed in between; the request read here is the
        // latest one, so it belongs to the click just made.
        const auto& r = ctl()->dialogs().lastConfirmRequest();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.description, c.text);
        EXPECT_EQ(r.value, "");
    }
}

// Taps through the real event system reach the buttons over the pictures and overlays they sit
// on: the aura's cooldown, the bike's colour, the pad's ring, an offered skill's row, an
// auto-attack tick's box and the opener in the menu panel.
TEST_F(SkillsTest, TapsReachTheButtonsOnTheirObjects) {
    bootAndStart();
    welcome();
    // These messages put the buttons and their overlays into the state the taps must get through,
    // so they come before the taps, and the emits are cleared after them.
    serverSends("playerAdded", Json{{"unit_id", 1}});
    serverSends("HUD", Json{{"spell6", 3}, {"sBike", 1}});
    serverSends("pd", Json{{"sp", 0.4}, {"a", 12}, {"m", 30}});
    socket().clearEmits();
    tap(hud().healingAura);
    tap(hud().joinBikeButton);
    tap(ctl()->objects().bulletPadButton);
    // The "gd" of the task tick is filtered out because the fixed step may run while the taps are
    // handled; what is left is one request for each tap, in tap order.
    EXPECT_EQ(emitted(true),
              (Emits{R"(t{"t":"spell6"})", R"(t{"t":"sBike"})", R"(t{"t":"bulrel"})"}));

    serverSends("so",
                Json{{"sp", 2}, {"l", Json::array({Json{{"name", "A"}}, Json{{"name", "B"}}})}});
    socket().clearEmits();
    // Two skills were offered, and index 1 is the second of them, so the request must carry "s":1.
    tap(skills().skup[1]);
    EXPECT_EQ(emitted(true), (Emits{R"(skup{"s":1})"}));

    // The skills panel is put away before the settings open, as a panel left in front could take
    // the tap meant for the tick box.
    show(ctl()->dialogs().objects().newInterfacePanel, false);
    ASSERT_TRUE(click(module<SettingsWindow>().AttackSettingsOpen));
    // The panel that was just opened gets one frame before the tap. The emits are cleared after
    // that frame, so that only what the tap sends is counted.
    frames(1);
    socket().clearEmits();
    tap(module<SettingsWindow>().tickButtonAm);
    EXPECT_EQ(emitted(true), (Emits{"pveSwitch{}"}));

    // The attack settings are hidden for the same reason, before the menu panel with the skills
    // opener is brought up.
    show(ctl()->objects().AttackSettingsPanel, false);
    ASSERT_TRUE(click(ctl()->dialogs().objects().menuOpenButton));
    frames(1);
    socket().clearEmits();
    tap(skills().openSkills);
    EXPECT_EQ(emitted(true), (Emits{R"(t{"t":"skills"})"}));
}

TEST_F(SkillsTest, TheUncalledOperations) {
    bootAndStart();
    CombatRequests& r = skills().requests();
    // Calls the operations in a fixed order, which is also the order of the expected list below.
    // It runs twice, before and after "welcome", to show the gate on each of them.
    const auto all = [&r] {
        r.skillUp0();
        r.skillUp1();
        r.skillUp2();
        r.skillUse0();
        r.skillUse1();
        r.skillUse2();
        r.switchAutoattack();
        r.attackPlayers();
        r.attackZombies();
        r.energyAttack();
        r.switchAimMode(3);
        r.castSpell();  // no target
    };
    all();
    EXPECT_EQ(emitted(), Emits{});
    welcome();
    // welcome() makes the client send its login, so the list is cleared again before the second
    // run.
    socket().clearEmits();
    all();
    // Twelve calls give twelve lines, but not one for one: energyAttack() sends "gd" and then its
    // own event, while castSpell() sends nothing because no target is selected. The 3 given to
    // switchAimMode() comes back as "m":3.
    EXPECT_EQ(emitted(),
              (Emits{R"(t{"t":"skillUp0"})", R"(t{"t":"skillUp1"})", R"(t{"t":"skillUp2"})",
                     R"(t{"t":"skillUse0"})", R"(t{"t":"skillUse1"})", R"(t{"t":"skillUse2"})",
                     "switchAA{}", "attackPlayers{}", "attackZombies{}", R"(t{"t":"gd"})",
                     "energyAttack{}", R"(changeAimMode{"m":3})"}));
}

TEST_F(SkillsTest, CastSpellNamesTheAvatarInTheSelectedTarget) {
    bootAndStart();
    serverSends("playerAdded", Json{{"unit_id", 1}});
    // This brings in the player with id 42, whose avatar the cast needs; the object 5001 that
    // follows is the counterpart without one.
    serverSends("playersNearby", Json::array({"1", 42, 3, 4}));
    serverSends("objectsNearby",
                objectRecord({{"id", 5001}, {"type", "tree1"}, {"x", 3}, {"y", 4}}));
    serverSends("HUD", Json{{"ti", 42}, {"tt", "p"}});
    // The selection is asserted first so that the empty result below is due to the missing
    // connection and not to a missing target.
    ASSERT_EQ(ctl()->selection.selectedTargetID, 42);
    CombatRequests& r = skills().requests();
    socket().clearEmits();
    r.castSpell();  // not connected yet
    EXPECT_EQ(emitted(), Emits{});
    welcome();
    socket().clearEmits();
    r.castSpell();
    EXPECT_EQ(emitted(), (Emits{R"(castSpell{"target":42})"}));
    // An object holds no avatar: nothing is sent.
    serverSends("HUD", Json{{"ti", 5001}, {"tt", "o"}});
    // Again proves that a target is selected. The cast is therefore held back because object 5001
    // has no avatar, although the client is connected.
    ASSERT_EQ(ctl()->selection.selectedTargetID, 5001);
    socket().clearEmits();
    r.castSpell();
    EXPECT_EQ(emitted(), Emits{});
}

TEST_F(SkillsTest, TheSkillsListPage) {
    bootAndStart();
    const DialogObjects& d = ctl()->dialogs().objects();
    // Fractions are cut off, not rounded: 4.7 points show as 4 and a price of 250.9 as 250.
    serverSends("sl", Json{{"s", 4.7}, {"rp", 250.9}, {"l", Json::array({"A", "B"})}});
    EXPECT_TRUE(isShown(d.newInterfacePanel));
    EXPECT_TRUE(isShown(d.newInterfacePageSkillList));
    EXPECT_FALSE(isShown(d.newInterfacePageSkillUp));
    EXPECT_EQ(textOf(skills().skillsTitle), "Your skills:");
    EXPECT_EQ(textOf(skills().skillsResetTitle), "Reset skills");
    EXPECT_EQ(textOf(skills().skillsUpTitle), "Available skill points: 4");
    EXPECT_EQ(textOf(skills().skillsResetPrice), "250");
    // Each skill is followed by "\n\r", the last one included, so a list of two ends with a line
    // break.
    EXPECT_EQ(textOf(skills().skillsList), "A\n\rB\n\r");

    // Russian; missing numbers and list keep their texts.
    settings.setString("lang", "RU");
    // An empty object still redraws the page, so the fixed titles turn Russian. The captions that
    // carry a value are rewritten only when that value arrives, which is why the points line stays
    // in English with its 4.
    serverSends("sl", Json::object());
    EXPECT_EQ(textOf(skills().skillsTitle), "Ваши навыки:");
    EXPECT_EQ(textOf(skills().skillsResetTitle), "Сбросить навыки");
    EXPECT_EQ(textOf(skills().skillsUpTitle), "Available skill points: 4");
    EXPECT_EQ(textOf(skills().skillsResetPrice), "250");
    EXPECT_EQ(textOf(skills().skillsList), "A\n\rB\n\r");
    // A number too large for an int is held at 2147483647, the largest 32-bit value. An empty list
    // differs from a missing one: it clears the text.
    serverSends("sl", Json{{"s", 1e30}, {"l", Json::array()}});
    EXPECT_EQ(textOf(skills().skillsUpTitle), "Свободных очков навыков: 2147483647");
    EXPECT_EQ(textOf(skills().skillsList), "");

    // No data, or data that is no object: nothing at all.
    show(d.newInterfacePanel, false);
    serverSendsNoData("sl");
    serverSends("sl", Json::array({1, 2}));
    EXPECT_FALSE(isShown(d.newInterfacePanel));
}

TEST_F(SkillsTest, TheSkillsListSkipsWhatIsNoText) {
    bootAndStart();
    // Gives the page known values, so that the next message can be seen to leave them as they
    // were.
    serverSends("sl", Json{{"s", 3}, {"rp", 10}, {"l", Json::array({"A"})}});
    logLines.clear();
    // Each field has the wrong type. The text "A,B" is not split into skills, and a null price
    // counts as present but wrong: it is logged, and the old 10 stays.
    serverSends("sl", Json{{"s", "many"}, {"rp", nullptr}, {"l", "A,B"}});
    EXPECT_EQ(textOf(skills().skillsUpTitle), "Available skill points: 3");
    EXPECT_EQ(textOf(skills().skillsResetPrice), "10");
    EXPECT_EQ(textOf(skills().skillsList), "A\n\r");
    EXPECT_TRUE(logged("\"s\" is not a number"));
    EXPECT_TRUE(logged("\"rp\" is not a number"));
    EXPECT_TRUE(logged("\"l\" is not a list"));
    // A bad entry costs only itself: 7 and {} are left out and logged, and "A" and "B" still make
    // up the new text.
    serverSends("sl", Json{{"l", Json::array({"A", 7, Json::object(), "B"})}});
    EXPECT_EQ(textOf(skills().skillsList), "A\n\rB\n\r");
    EXPECT_TRUE(logged("a skill line is not a text"));
}

TEST_F(SkillsTest, TheChoicePage) {
    bootAndStart();
    const DialogObjects& d = ctl()->dialogs().objects();
    // The rarities cover a plain value, a fraction and a value above 3: 1 gives the first colour
    // below, 2.9 is cut to 2 and gives the second, and 7 gives the third.
    const Json three = Json::array({Json{{"name", "Fire"}, {"desc", "Burns"}, {"rarity", 1}},
                                    Json{{"name", "Leaf"}, {"desc", "Heals"}, {"rarity", 2.9}},
                                    Json{{"name", "Ice"}, {"desc", "Cools"}, {"rarity", 7}}});
    serverSends("so", Json{{"sp", 2.5}, {"l", three}});
    EXPECT_TRUE(isShown(d.newInterfacePageSkillUp));
    EXPECT_FALSE(isShown(d.newInterfacePageSkillList));
    EXPECT_EQ(textOf(skills().skillsUpPanelTitle),
              "You have 2 available skill points.\n\r\n\rChoose the one of three skills:");
    EXPECT_EQ(textOf(skills().skillsDiscardTitle), "Refresh skills");
    EXPECT_EQ(textOf(skills().skillsInfo),
              "(?) For each level (rank) reached, you get 2 free skill points.\nYou can learn "
              "only 1 skill from the list above, or you can refresh the list of skills below:");
    const Color colors[] = {Color::rgba8(103, 29, 30, 200), Color::rgba8(28, 106, 50, 200),
                            Color::rgba8(28, 49, 106, 200)};
    const char* names[] = {"Fire", "Leaf", "Ice"};
    const char* descs[] = {"Burns", "Heals", "Cools"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(row(k)->activeSelf()) << k;
        EXPECT_EQ(rowText(k, 2), names[k]);
        EXPECT_EQ(rowText(k, 3), descs[k]);
        EXPECT_EQ(rowColor(k), colors[k]) << k;
    }

    // One entry of rarity 2: only row 0, green; the others hidden.
    settings.setString("lang", "RU");
    // The shorter list hides the rows it does not fill. Rows are reused, so a field the entry
    // lacks keeps what the previous offer wrote there.
    serverSends("so",
                Json{{"sp", 0}, {"l", Json::array({Json{{"name", "Stone"}, {"rarity", 2}}})}});
    EXPECT_EQ(textOf(skills().skillsUpPanelTitle),
              "У вас есть 0 доступных очков навыков.\n\r\n\rВыберите один из трех навыков:");
    EXPECT_EQ(textOf(skills().skillsDiscardTitle), "Обновить навыки");
    EXPECT_TRUE(row(0)->activeSelf());
    EXPECT_FALSE(row(1)->activeSelf());
    EXPECT_FALSE(row(2)->activeSelf());
    EXPECT_EQ(rowText(0, 2), "Stone");
    EXPECT_EQ(rowText(0, 3), "Burns");  // no "desc": the text stays
    EXPECT_EQ(rowColor(0), colors[1]);

    // Without "l" the rows stay as they are; without "sp" the title does.
    serverSends("so", Json::object());
    // Rows 1 and 2 were hidden by the one-entry list, so row 0 still being active shows that a
    // missing "l" is not treated as an empty list.
    EXPECT_TRUE(row(0)->activeSelf());
    EXPECT_EQ(textOf(skills().skillsUpPanelTitle),
              "У вас есть 0 доступных очков навыков.\n\r\n\rВыберите один из трех навыков:");
}

// The row's position is what the skup button sends back. A bad entry must therefore leave its row
// hidden, not move later offers up, or the player would learn another skill than the one shown.
TEST_F(SkillsTest, TheChoicePageKeepsEachOfferOnItsRow) {
    bootAndStart();
    logLines.clear();
    // The second entry is no object, the third lacks "rarity" and has a name of the wrong type,
    // the fourth and fifth are past the three rows.
    const Json l =
        Json::array({Json{{"name", "A"}, {"rarity", "1"}}, "B", Json{{"name", 5}, {"desc", "C"}},
                     Json{{"name", "D"}}, Json{{"name", "E"}}});
    serverSends("so", Json{{"sp", 1}, {"l", l}});
    EXPECT_TRUE(row(0)->activeSelf());
    EXPECT_FALSE(row(1)->activeSelf());
    EXPECT_TRUE(row(2)->activeSelf());
    EXPECT_EQ(rowText(0, 2), "A");
    // The text "1" is not converted to a number, so the row gets the colour that
    // skillRarityColor() returns without an argument, the same as the third entry, which has no
    // rarity.
    EXPECT_EQ(rowColor(0), skillRarityColor());
    EXPECT_EQ(rowText(2, 3), "C");
    EXPECT_EQ(rowColor(2), skillRarityColor());
    // The list had five entries, so this shows that no rows were added for those past the third.
    EXPECT_EQ(skills().skillsListObj.get()->childCount(), 3u);
    EXPECT_TRUE(logged("\"rarity\" is not a number"));
    EXPECT_TRUE(logged("an offered skill is not an object"));
    EXPECT_TRUE(logged("\"name\" is not a text"));
    // The third row's button still names the server's third entry.
    welcome();
    socket().clearEmits();
    // The third entry stands on row 2 although row 1 is hidden, and its button sends "s":2, the
    // server's own index for it.
    ASSERT_TRUE(click(skills().skup[2]));
    EXPECT_EQ(emitted(), (Emits{R"(skup{"s":2})"}));

    logLines.clear();
    // Here "l" is an object where a list is wanted. It is logged and ignored, so the rows of the
    // last good offer remain.
    serverSends("so", Json{{"l", Json{{"name", "A"}}}});
    EXPECT_TRUE(logged("\"l\" is not a list"));
    EXPECT_TRUE(row(0)->activeSelf());  // the page keeps its rows
}

// These captions are checked after a start in each language, so the setting is stored before each
// of the two boots.
TEST_F(SkillsTest, TheStartUpCaptions) {
    for (const char* lang : {"EN", "RU"}) {
        settings.setString("lang", lang);
        bootAndStart();
        const bool en = std::string(lang) == "EN";
        EXPECT_EQ(textOf(skills().allPossibleSkillsTitle),
                  en ? "All possible skills" : "Все возможные навыки");
        EXPECT_EQ(textOf(skills().skillsOpenButtonText), en ? "Skills" : "Навыки");
        // The autoattack title is looked up by its name in the scene below GameCanvas. The null
        // check comes before its handle is used, so a renamed object fails the test and does not
        // crash it.
        GameObject* autoattack =
            engine->find("GameCanvas")->findDeep("notificationAutoattackSettingsTitle");
        ASSERT_NE(autoattack, nullptr);
        EXPECT_EQ(textOf(autoattack->handle()), en ? "Autoattack:" : "Автоатака:");
    }
}

}  // namespace
}  // namespace rot::test
