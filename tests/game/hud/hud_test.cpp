// The "HUD" snapshot in the game scene: a full snapshot and an empty one, tracked elements, both
// languages, the number rows, the experience bar, the battle camera, the own
// avatar's layer, the target, entries of other windows, keys of the wrong type, and the interact
// button.
#include <string>

#include "game/avatar_control.h"
#include "game/components/time_to_text.h"
#include "game/hud/hud_module.h"
#include "game/widgets.h"
#include "platform/draw/camera.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::game::test {
namespace {

// A snapshot with every key of the table.
Json fullSnapshot() {
    // Several values sit on an edge on purpose: "c" is 0 beside "t" and "p" at 1, "spell7" is 0
    // beside "spell6" at 3, "roll" and "tH" are negative, and "tp" is 0 yet still has to show its
    // panel. A key added to the table belongs here too, with its effect checked in
    // FullSnapshotThenEmptyOne.
    return Json{
        {"xy", "pvp"},     {"tn", {{"t", 1}, {"c", 0}, {"p", 1}}},
        {"n8", 300},       {"y", 2},
        {"kP", 1},         {"plT", 97509},
        {"house", 1},      {"sec", 1},
        {"sBike", 1},      {"bpR", 1},
        {"em", 1},         {"d2", 4},
        {"pI", 1},         {"spell6", 3},
        {"spell7", 0},     {"fbite", 1},
        {"fD", 2},         {"fish", 3},
        {"rod", 1},        {"pL", 1},
        {"camX", 4},       {"camY", 5},
        {"bmT", 60},       {"lo", 1},
        {"tr", 1},         {"as", 3725},
        {"ps", 1},         {"dog", 44},
        {"df", 1},         {"j", 1},
        {"mute", 1},       {"p", "2,1"},
        {"pR", "0,3"},     {"CH", 1},
        {"tut", "craft"},  {"b", 1},
        {"fp", 1},         {"root", 2},
        {"sO", 1},         {"ed", 1},
        {"edit", 1},       {"tp", 0},
        {"ns", 12},        {"pump", 65},
        {"sale", 3599},    {"camp", 1},
        {"capt", 1},       {"b2", 1},
        {"vis", 0},        {"exp", 30},
        {"roll", -1},      {"fch", 2},
        {"dia", "Trader"}, {"d1", 1},
        {"shop", 1},       {"wish", 1},
        {"d", 1},          {"s", 9},
        {"di", 7.5},       {"bu", 30},
        {"w", "AK47"},     {"mb", 1},
        {"sCd", 0.25},     {"ti", 3},
        {"tt", "o"},       {"T", "Wolf"},
        {"tH", -5},        {"tM", 100},
        {"Ta", 4},         {"Td", 6},
        {"cd", 3},         {"a", 1},
        {"sR", 2},         {"sB", 1},
        {"aT", 75},        {"sT", 5},
    };
}

// The own avatar's component as the snapshot drives it.
struct OwnFigure : AvatarControl {
    // Keeps each call in order, repeats included, so a test sees how often the ground was passed
    // on and not just its last value.
    std::vector<int> grounds;
    int spawnToggles = 0;
    // The animation calls have to be overridden but play no part in these tests, so they do
    // nothing.
    void setAnimation(std::string_view, int) override {}
    void playRun(bool) override {}
    void setGroundType(int i) override { grounds.push_back(i); }
    void spawnToggle() override { ++spawnToggles; }
};

class HudTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The language is set before the scene boots, so the texts are English from the start. A
        // test for another language has to set it and boot again.
        settings.setString("lang", "EN");
        bootAndStart();
        welcome();
    }
    // Looked up on each call instead of being stored, because a test may boot a second scene, and
    // a stored reference would still point into the first one.
    HudModule& hud() const { return module<HudModule>(); }
    const HudObjects& o() const { return hud().o; }
    void snapshot(Json d) { serverSends("HUD", std::move(d)); }
    std::string alertText() const { return textOf(ctl()->objects().AlertInfoText); }
};

// Both snapshots go to the same scene. The first moves nearly everything away from its default.
// The second has no keys, which shows what a missing key resets and what it leaves alone.
TEST_F(HudTest, FullSnapshotThenEmptyOne) {
    snapshot(fullSnapshot());
    TestSocketIO& c = *ctl();
    EXPECT_FLOAT_EQ(c.display.serverTickrate, 2);
    EXPECT_FLOAT_EQ(c.display.serverTickrateMovespeed, 2.5f);
    EXPECT_FALSE(c.control.canRun);
    EXPECT_FALSE(c.control.canRunArena);
    EXPECT_TRUE(c.control.joystickShootingMode);
    EXPECT_TRUE(c.display.chatSeeRank);
    EXPECT_FALSE(c.camera.cameraPlayerFollow);
    EXPECT_FLOAT_EQ(c.camera.cameraOffset.x, 4);
    EXPECT_FLOAT_EQ(c.mainCamera()->orthographicSize, 5.4f);
    // Handles are listed by address, so one loop checks them all and a failure prints the name of
    // the object concerned.
    for (const ObjectHandle* shown : {&o().tickTrade,
                                      &o().tickParty,
                                      &o().pumpkinKioskOpen,
                                      &o().plentyModeObj,
                                      &o().joinBikeObj,
                                      &o().bpRedAlert,
                                      &o().openSmilesObj,
                                      &o().healingAuraObj,
                                      &o().healingAuraCd,
                                      &o().armorAuraObj,
                                      &o().fishingModeCanvas,
                                      &o().fishingButtonObj,
                                      &o().pumpOpenLabObj,
                                      &o().battleModeCanvas,
                                      &o().limitedOffer2Alert,
                                      &o().travelBaseButtonObj,
                                      &o().variableJoystickShooterObj,
                                      &o().muteChatStatusObj,
                                      &o().editButtonObj,
                                      &o().teleportCDObj,
                                      &o().nsTimeleftPanel,
                                      &o().pumpkinEventObj,
                                      &o().saleObj,
                                      &o().CampDetailsObj,
                                      &o().captureButtonObj,
                                      &o().rollCDObj,
                                      &o().interactObj,
                                      &o().interactShopObj,
                                      &o().interactWishesObj,
                                      &o().tutorialFirstQuest,
                                      &o().callPetQuickObj,
                                      &o().targetPanel,
                                      &o().armorIcon,
                                      &o().dmgIcon,
                                      &o().cdObj})
        EXPECT_TRUE(isShown(*shown)) << shown->get()->name();
    // The zero values: "c" is 0 in "tn", so this tick stays hidden while the trade and party ticks
    // show.
    EXPECT_FALSE(isShown(o().tickClan));
    // "spell7" is 0, so the armor aura shows without a cooldown, while "spell6" at 3 shows the
    // healing aura with one.
    EXPECT_FALSE(isShown(o().armorAuraCd));
    EXPECT_FALSE(isShown(o().normalModeCanvas));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The label holds minutes and seconds only,
    // so the hour is dropped and 02:05 remains.
    EXPECT_EQ(textOf(o().attackSwitchTimer), "Attack mode change in: 02:05");
    // The label shows one more than the number sent: "tp" 0 reads "1", and 4 reads "5" in a later
    // test. Zero therefore still counts as a running cooldown, and only a missing key hides the
    // panel.
    EXPECT_EQ(textOf(o().teleportCDText), "1");
    // "roll" is -1: the cooldown object shows and the button is blocked, but no number is written.
    EXPECT_EQ(textOf(o().rollCDText), "");
    EXPECT_FALSE(isInteractable(o().rollingButton));
    // The health sent is -5 of 100. Both the text and the bar stop at zero.
    EXPECT_EQ(textOf(o().targetPanelHpValue), "0/100");
    EXPECT_FLOAT_EQ(o().targetPanelHpLine.get()->get<ui::Image>()->fillAmount(), 0);
    // 65 seconds give 01:05, and the 3599 of "sale" give 59:59, the last value before a full hour.
    EXPECT_EQ(textOf(o().pumpkinEventTime), "01:05");
    EXPECT_EQ(textOf(o().saleTime), "59:59");
    EXPECT_EQ(textOf(o().interactShopTitle), "Shop");
    EXPECT_EQ(textOf(o().interactWishesTitle), "Wishes");
    EXPECT_EQ(alertText(), "Match will start in 5 seconds.");
    EXPECT_EQ(hud().dogID, 44);
    EXPECT_EQ(c.weapon.WeaponOn, "AK47");
    EXPECT_EQ(c.weapon.shotID, 9);

    // From here on a missing key is the input: for most elements it means off or the default, not
    // unchanged.
    snapshot(Json::object());
    EXPECT_FLOAT_EQ(c.display.serverTickrate, 1);
    EXPECT_TRUE(c.control.canRun);
    EXPECT_TRUE(c.control.canRunArena);
    EXPECT_FALSE(c.control.joystickShootingMode);
    EXPECT_TRUE(c.camera.cameraPlayerFollow);
    EXPECT_FLOAT_EQ(c.camera.cameraOffset.x, 0);
    // The battle camera's size of 5.4 gives way to the player's own scale.
    EXPECT_FLOAT_EQ(c.mainCamera()->orthographicSize, c.camera.camScale);
    // -1 stands for no target selected.
    EXPECT_EQ(c.selection.selectedTargetID, -1);
    for (const ObjectHandle* hidden :
         {&o().pumpkinKioskOpen, &o().plentyModeObj, &o().joinBikeObj, &o().bpRedAlert,
          &o().healingAuraObj, &o().fishingModeCanvas, &o().battleModeCanvas,
          &o().variableJoystickShooterObj, &o().teleportCDObj, &o().rollCDObj, &o().interactObj,
          &o().targetPanel, &o().cdObj, &o().editButtonObj})
        EXPECT_FALSE(isShown(*hidden)) << hidden->get()->name();
    EXPECT_TRUE(isShown(o().normalModeCanvas));
    EXPECT_EQ(textOf(o().attackSwitchTimer), "");
    EXPECT_TRUE(isInteractable(o().rollingButton));
    // The keys that keep their values.
    EXPECT_TRUE(c.display.chatSeeRank);
    // The dog, the admin value and the weapon's fields are kept when their keys are missing, so a
    // snapshot need not repeat them.
    EXPECT_EQ(hud().dogID, 44);
    EXPECT_EQ(c.mode.adminValue, 2);
    EXPECT_EQ(c.weapon.WeaponOn, "AK47");
    EXPECT_FLOAT_EQ(c.weapon.weaponDistance, 7.5f);
    EXPECT_EQ(c.weapon.ammo, 30);
    EXPECT_FLOAT_EQ(c.weapon.shotCD, 0.25f);
    EXPECT_EQ(c.weapon.shotID, 9);
    // The match alert is not cleared by a snapshot without "sT"; the last text stays.
    EXPECT_EQ(alertText(), "Match will start in 5 seconds.");
}

TEST_F(HudTest, TrackedElementsSwitchOnlyWhenTheirFlagChanges) {
    snapshot(Json{{"mute", 1}, {"camp", 1}});
    // Something else hides them: the next snapshot with the same flags leaves them.
    show(o().muteChatStatusObj, false);
    // Hidden behind the module's back, so the object's state and the flag the module remembers now
    // differ.
    show(o().CampDetailsObj, false);
    snapshot(Json{{"mute", 1}, {"camp", 1}});
    EXPECT_FALSE(isShown(o().muteChatStatusObj));
    EXPECT_FALSE(isShown(o().CampDetailsObj));
    // Without the key the remembered flag drops to off, so the next "mute" counts as a change and
    // shows the object again. Without this step it would stay hidden.
    snapshot(Json::object());
    snapshot(Json{{"mute", 1}});
    EXPECT_TRUE(isShown(o().muteChatStatusObj));
}

TEST_F(HudTest, RussianTexts) {
    // SetUp() has already started an English scene. Booting again gives one that has had the
    // Russian setting from its start.
    settings.setString("lang", "RU");
    boot();
    frames(1);
    welcome();
    // "sT" 0.5 is less than a whole second and writes no alert, while the 3 sent further down
    // does. "as" 59 checks that the minutes are padded to 00.
    snapshot(Json{{"as", 59}, {"dia", "Торговец"}, {"shop", 1}, {"wish", 1}, {"sT", 0.5}});
    EXPECT_EQ(textOf(o().attackSwitchTimer), "Смена режима атаки через: 00:59");
    EXPECT_EQ(textOf(o().interactShopTitle), "Магазин");
    EXPECT_EQ(textOf(o().interactWishesTitle), "Желания");
    EXPECT_EQ(alertText(), "");
    snapshot(Json{{"sT", 3}});
    EXPECT_EQ(alertText(), "Матч начнется через 3 сек.");
}

TEST_F(HudTest, ExperienceBar) {
    struct Case {
        bool classic;
        int exp;
        float scale;
    };
    // Rank 1: the bar is full at 122.4 (120 x 1.02), in classic mode at 50; a negative amount
    // draws an empty bar.
    const Case cases[] = {{false, 61, 61 / 122.4f}, {false, 0, 0}, {true, 50, 1}, {true, -5, 0}};
    // The cases share one scene, so their order matters: the last one, -5 in classic mode, leaves
    // the value checked after the loop. For the first case the scale is 61 / 122.4, about 0.498.
    for (const Case& c : cases) {
        ctl()->mode.isClassic = c.classic;
        snapshot(Json{{"exp", c.exp}});
        EXPECT_NEAR(o().expLineUI.get()->transform().localScale.x, c.scale, 1e-6) << c.exp;
    }
    EXPECT_TRUE(isShown(ctl()->objects().expLineObj));
    // The amount is remembered as it was sent. Only the drawn bar stops at zero.
    EXPECT_EQ(hud().expLineLastValue, -5);
}

TEST_F(HudTest, BattleCameraNeedsBothCoordinates) {
    // One coordinate alone counts as none, so the camera goes on following the player.
    snapshot(Json{{"camX", 3}});
    EXPECT_TRUE(ctl()->camera.cameraPlayerFollow);
    snapshot(Json{{"camX", 3}, {"camY", 4}, {"bmT", 100}});
    EXPECT_FALSE(ctl()->camera.cameraPlayerFollow);
    timeToText& timer = *o().battleModeTimer.get()->get<timeToText>();
    // A newly armed label loses its first second at once.
    EXPECT_FLOAT_EQ(timer.getSecondsLeft(), 99);
    // Later values move nothing; a timer within 3 s is not re-armed.
    snapshot(Json{{"camX", 9}, {"camY", 9}, {"bmT", 97}});
    // The offset is taken when the battle camera starts. While it runs, the 9 sent here does not
    // replace the 3.
    EXPECT_FLOAT_EQ(ctl()->camera.cameraOffset.x, 3);
    EXPECT_FLOAT_EQ(timer.getSecondsLeft(), 99);
    snapshot(Json{{"camX", 9}, {"camY", 9}, {"bmT", 90}});
    // 90 is more than 3 seconds from the 99 on the label, so the timer is set anew. It reads 90,
    // not 89: the loss of the first second does not recur on a label already running.
    EXPECT_FLOAT_EQ(timer.getSecondsLeft(), 90);
    // Losing one coordinate ends the battle camera just as losing both does.
    snapshot(Json{{"camY", 4}});
    EXPECT_TRUE(ctl()->camera.cameraPlayerFollow);
    EXPECT_TRUE(isShown(o().normalModeCanvas));
}

TEST_F(HudTest, OwnAvatarLayerSkipsItsListsAndThirdPartyElements) {
    // The tree is avatar over hpList and body, with number under hpList. It shows that skipping a
    // list also skips what is inside it.
    GameObject& avatar = engine->create("me");
    GameObject& list = engine->create("hpList", &avatar);
    GameObject& inside = engine->create("number", &list);
    GameObject& body = engine->create("body", &avatar);
    standInOwnAvatar().userPlayer = avatar.handle();
    snapshot(Json{{"vis", 0}});
    EXPECT_EQ(avatar.layer(), 8);
    EXPECT_EQ(body.layer(), 8);
    EXPECT_EQ(list.layer(), 0);
    EXPECT_EQ(inside.layer(), 0);
    // Layer 8 is bit 8 of the mask, so with that bit clear the main camera does not draw the
    // hidden avatar.
    EXPECT_EQ(ctl()->mainCamera()->cullingMask & (1u << 8), 0u);
    snapshot(Json{{"vis", 1}});
    // Showing the avatar puts its parts back on layer 0, the layer the skipped list never left.
    EXPECT_EQ(body.layer(), 0);
    EXPECT_EQ(hud().currentPlayerLayer, 0);
}

TEST_F(HudTest, GroundAndClassicRespawnReachTheOwnAvatarsComponent) {
    GameObject& avatar = engine->create("me");
    // The component sits on a child of the avatar, not on the avatar itself, so it has to be
    // looked for below userPlayer.
    OwnFigure& figure = engine->create("player", &avatar).add<OwnFigure>();
    OwnAvatarView& own = standInOwnAvatar();
    own.userPlayer = avatar.handle();
    // In classic mode the respawn toggle reaches the figure before the registry kept it.
    ctl()->mode.isClassic = true;
    snapshot(Json{{"vis", 0}});
    // The change of "vis" from 0 to 1 is the respawn. The second 1 changes nothing, so the toggle
    // is called once.
    snapshot(Json{{"vis", 1}});
    snapshot(Json{{"vis", 1}});
    EXPECT_EQ(figure.spawnToggles, 1);
    // The ground goes through the script kept in the view, so it is set before the "xy" snapshots
    // are sent.
    own._thisPlayerScript = &figure;
    for (const char* ground : {"pve", "safe", "base", "pvp", "pvpT"})
        snapshot(Json{{"xy", ground}});
    // Five grounds lead to four calls, so one of them sets no type. The repeated 1 shows that an
    // equal type is passed on again.
    EXPECT_EQ(figure.grounds, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(HudTest, AnUnlistedTargetIsCleared) {
    // The snapshot names target 7, which does not exist in the scene. The selection becomes -1: it
    // neither stays at 5 nor moves to 7.
    ctl()->selection.selectedTargetID = 5;
    snapshot(Json{{"ti", 7}, {"tt", "p"}});
    EXPECT_EQ(ctl()->selection.selectedTargetID, -1);
}

TEST_F(HudTest, OtherWindowsTakeTheirRowsOver) {
    int calls = 0;
    // The first registration for a row wins and the second is refused. "xy" is refused at once,
    // although no test handler holds it, because that row is not open to other windows.
    EXPECT_TRUE(hud().registerEntry("dia", [&](const Json& d) { calls += has(d, "dia"); }));
    EXPECT_FALSE(hud().registerEntry("dia", [](const Json&) {}));
    EXPECT_FALSE(hud().registerEntry("xy", [](const Json&) {}));
    snapshot(Json{{"dia", "Trader"}, {"shop", 1}});
    EXPECT_EQ(calls, 1);
    // In the full snapshot the same "dia" shows this object. Here the registered handler has taken
    // the row, so the module leaves it hidden.
    EXPECT_FALSE(isShown(o().interactObj));
}

TEST_F(HudTest, AKeyOfTheWrongTypeLeavesItsElement) {
    // Sets valid values first, so that the next snapshot can show they survive. A key of the wrong
    // type keeps the old state, unlike a missing key, which resets it.
    snapshot(Json{{"y", 3}, {"tp", 4}, {"T", "Bear"}});
    snapshot(Json{{"y", "fast"}, {"tp", Json::array()}, {"T", 5}, {"sO", "x"}});
    EXPECT_FLOAT_EQ(ctl()->display.serverTickrate, 3);
    EXPECT_TRUE(isShown(o().teleportCDObj));
    EXPECT_EQ(textOf(o().teleportCDText), "5");
    EXPECT_TRUE(isShown(o().targetPanel));
    EXPECT_TRUE(logged("\"y\" is not of its type"));
    // Huge numbers saturate.
    snapshot(Json{{"tp", 1e30}, {"roll", 3e9}, {"as", -1e20}});
    // 1e30 is cut to 2147483647, the largest 32-bit int, and the label adds one. The sum therefore
    // has to be formed in a wider type, or it would overflow.
    EXPECT_EQ(textOf(o().teleportCDText), "2147483648");
    // An event with no data at all. Nothing is checked afterwards; handling it without a crash is
    // the test.
    serverSendsNoData("HUD");
}

// The interact button sits on the trader panel and asks "interact" {} whether or not a "welcome"
// came (the server decides what it does), each tap with its click sound.
using InteractButtonTest = rot::test::GameSceneTest;

TEST_F(InteractButtonTest, SendsInteractConnectedOrNot) {
    bootAndStart();
    HudModule& hud = module<HudModule>();
    // No "welcome" in this scene load; the player was admitted, so nothing covers the HUD.
    serverSends("playerAdded", Json{{"unit_id", 1}});
    serverSends("HUD", Json{{"dia", "Informant"}});
    // An assertion, not an expectation: with the button hidden, the taps below would prove
    // nothing.
    ASSERT_TRUE(isShown(hud.o.InteractButton));
    // Counts the "interact" emits so far and checks on the way that each carries an empty object.
    // The journal is never cleared, so the count is a running total.
    auto interacts = [this] {
        std::size_t n = 0;
        for (const auto& e : journal())
            if (e.event == "interact") {
                EXPECT_EQ(e.data, Json::object());
                ++n;
            }
        return n;
    };
    // The sounds are counted from here, so any played earlier do not matter.
    const int sounds = ctl()->clickSoundCount();
    tap(hud.o.InteractButton);
    // Confirms that the first tap really took place before a "welcome"; otherwise both halves
    // would test the same state.
    EXPECT_FALSE(ctl()->connection.isConnected);
    EXPECT_EQ(interacts(), 1u);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    welcome();
    tap(hud.o.InteractButton);
    EXPECT_EQ(interacts(), 2u);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 2);
}

}  // namespace
}  // namespace rot::game::test
