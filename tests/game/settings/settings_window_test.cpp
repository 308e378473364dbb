// The settings window: what start-up reads and writes, each tick's click (stored value, flag,
// tick, sound), the two chat options kept apart, the zoom buttons, the late-bound ticks and the
// frame cap.
#include <functional>
#include <string>

#include "game/settings/settings_window.h"
#include "platform/draw/camera.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Options live in the settings store, so a restart is played by calling bootAndStart() again on
// the same store. A test either fills the store before the boot, to check what start-up reads, or
// clicks a tick and checks the stored value, the flag and the picture together.
class SettingsWindowTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
    }
    SettingsWindow& window() { return module<SettingsWindow>(); }
    const SettingsWindow::TickObjects& tickOf(Tick t) { return window().objectsOf(t); }
    bool ticked(Tick t) { return isShown(tickOf(t).tick); }
    // Clicks the button that belongs to the tick, not the tick picture, which only shows the
    // state.
    void press(Tick t) { ASSERT_TRUE(click(tickOf(t).button)); }
    // Simple requests share the event "t" and differ in its "t" field. The comparison counts as 1
    // or 0, so the sum is the number of requests with this name.
    size_t tasks(std::string_view name) {
        size_t n = 0;
        for (const auto& e : socket().emitsNamed("t")) n += getString(e.data, "t") == name;
        return n;
    }
};

TEST_F(SettingsWindowTest, AnEmptyStoreStartsWithTheDefaultsAndWritesSoundAndFrameRate) {
    bootAndStart();
    EXPECT_EQ(settings.getInt("soundOff"), 0);
    // The key check tells a written 0 from a key that is not there.
    EXPECT_TRUE(settings.hasKey("soundOff"));
    EXPECT_EQ(settings.getInt("setFps"), 60);
    EXPECT_EQ(engine->targetFrameRate(), 60);
    EXPECT_EQ(h.audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(window().audioStatus);
    EXPECT_TRUE(ticked(Tick::Sounds));
    EXPECT_TRUE(ticked(Tick::Fps60));
    EXPECT_FALSE(ticked(Tick::Fps30));
    for (Tick t : {Tick::FilterChat, Tick::TUI, Tick::Coords, Tick::HideChat, Tick::HideNames,
                   Tick::HideBars, Tick::OldRanks})
        EXPECT_FALSE(ticked(t)) << tickName(t);
    // The dynamic camera is the one yes/no option of the window, besides the sound, that starts
    // on.
    EXPECT_TRUE(ticked(Tick::DynamicCamera));
    const auto& d = ctl()->display;
    EXPECT_FALSE(d.showHiddenMessages || d.hideChat || d.hideNames || d.hideBars);
    // This flag runs against its tick: the old ranks unticked means the new ones are enabled.
    EXPECT_TRUE(d.newLvlEnabled);
    EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset2);
    EXPECT_FALSE(isShown(ctl()->objects().coords2Obj));
    EXPECT_EQ(colorOf(window().panelBg1), Color::rgba8(43, 43, 43, 255));
    EXPECT_EQ(colorOf(window().panelBg5), Color::rgba8(255, 255, 255, 255));
    // Nothing else is written for options left at their defaults.
    for (const char* key : {"hideChat", "filterChat", "hideNames", "hideBars", "tUI", "coords2",
                            "dynamicCam", "newLvl"})
        EXPECT_FALSE(settings.hasKey(key)) << key;
    // Start-up applies the options without opening the window.
    EXPECT_FALSE(isShown(ctl()->objects().AttackSettingsPanel));
}

TEST_F(SettingsWindowTest, EachTickStoresItsKeySetsItsFlagAndShowsItself) {
    struct Case {
        Tick tick;
        const char* key;
        const char* on;  // the stored value after the first click ("" for int keys)
        // Tells whether the option is in effect in the game, whatever its stored form. It is empty
        // for the transparent panels, whose effect is in colors that have a test of their own.
        std::function<bool(const TestSocketIO&)> flag;
    };
    // The old ranks store "no" where the others store "yes", because their key names the opposite
    // option.
    const Case cases[] = {
        {Tick::FilterChat, "filterChat", "yes",
         [](const TestSocketIO& c) { return c.display.showHiddenMessages; }},
        {Tick::HideChat, "hideChat", "yes",
         [](const TestSocketIO& c) { return c.display.hideChat; }},
        {Tick::HideNames, "hideNames", "yes",
         [](const TestSocketIO& c) { return c.display.hideNames; }},
        {Tick::HideBars, "hideBars", "yes",
         [](const TestSocketIO& c) { return c.display.hideBars; }},
        {Tick::TUI, "tUI", "yes", nullptr},
        {Tick::Coords, "coords2", "yes",
         [](const TestSocketIO& c) { return isShown(c.objects().coords2Obj); }},
        {Tick::OldRanks, "newLvl", "no",
         [](const TestSocketIO& c) { return !c.display.newLvlEnabled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tickName(c.tick)));
        // Without its key the option begins at its default, so the first press below is the one
        // that turns it on.
        settings.deleteKey(c.key);
        bootAndStart();
        // Taken after the boot and the start, so only the presses count.
        const int sounds = ctl()->clickSoundCount();
        press(c.tick);
        EXPECT_EQ(settings.getString(c.key), c.on);
        EXPECT_TRUE(ticked(c.tick));
        if (c.flag) {
            EXPECT_TRUE(c.flag(*ctl()));
        }
        EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
        press(c.tick);
        // Off reads back as empty text, for the old ranks as well, not as the opposite word.
        EXPECT_EQ(settings.getString(c.key), "");
        EXPECT_FALSE(ticked(c.tick));
        if (c.flag) {
            EXPECT_FALSE(c.flag(*ctl()));
        }
        // Each click touches only its own tick.
        for (int other = 0; other < kTickCount; ++other) {
            const Tick o = static_cast<Tick>(other);
            // The three skipped ticks are on by default; any other tick that shows here was
            // switched by the wrong click.
            if (o != c.tick && o != Tick::Sounds && o != Tick::DynamicCamera && o != Tick::Fps60) {
                EXPECT_FALSE(ticked(o)) << tickName(o);
            }
        }
        press(c.tick);  // left on for the next start-up
        // This start has only the store to go by, so tick and flag must both come from the saved
        // key.
        bootAndStart();
        EXPECT_TRUE(ticked(c.tick));
        if (c.flag) {
            EXPECT_TRUE(c.flag(*ctl()));
        }
        // Removed so that the next case finds this tick off when it checks the others.
        settings.deleteKey(c.key);
    }
}

TEST_F(SettingsWindowTest, TheSoundTickTurnsTheListenerOffWithoutAClick) {
    bootAndStart();
    const int sounds = ctl()->clickSoundCount();
    press(Tick::Sounds);
    EXPECT_FALSE(window().audioStatus);
    // The key says "off", so 1 means silence, the reverse of the tick and of audioStatus.
    EXPECT_EQ(settings.getInt("soundOff"), 1);
    EXPECT_EQ(h.audio().listenerVolume(), 0.0f);
    EXPECT_FALSE(ticked(Tick::Sounds));
    // This is the one tick whose click plays no sound.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds);
    // The silence must hold over a restart: start-up writes "soundOff" only as it has read it and
    // does not go back to 0.
    bootAndStart();
    EXPECT_EQ(h.audio().listenerVolume(), 0.0f);
    EXPECT_FALSE(ticked(Tick::Sounds));
    press(Tick::Sounds);
    EXPECT_EQ(settings.getInt("soundOff"), 0);
    EXPECT_EQ(h.audio().listenerVolume(), 1.0f);
}

// The option changes only the alpha: 220 of 255 for most backgrounds, while panelBg5 vanishes
// completely. The red, green and blue parts stay, so turning it off needs just the full alpha
// again.
TEST_F(SettingsWindowTest, TransparentPanels) {
    settings.setString("tUI", "yes");
    bootAndStart();
    EXPECT_TRUE(ticked(Tick::TUI));
    EXPECT_EQ(colorOf(window().panelBg1), Color::rgba8(43, 43, 43, 220));
    EXPECT_EQ(colorOf(window().panelBg2), Color::rgba8(255, 255, 255, 220));
    EXPECT_EQ(colorOf(window().panelBg3), Color::rgba8(255, 255, 255, 220));
    EXPECT_EQ(colorOf(window().panelBg5), Color::rgba8(255, 255, 255, 0));
    EXPECT_EQ(colorOf(window().panelBg6), Color::rgba8(239, 230, 214, 220));
    // The press repaints the panels at once, with no restart.
    press(Tick::TUI);
    EXPECT_EQ(colorOf(window().panelBg6), Color::rgba8(239, 230, 214, 255));
}

TEST_F(SettingsWindowTest, HidingAndFilteringChatAreTwoOptions) {
    bootAndStart();
    press(Tick::FilterChat);
    // Each option has its own key and its own flag, so the second press must leave both parts of
    // the first alone.
    press(Tick::HideChat);  // used to clear the filter's key
    EXPECT_EQ(settings.getString("filterChat"), "yes");
    EXPECT_EQ(settings.getString("hideChat"), "yes");
    EXPECT_TRUE(ctl()->display.hideChat);
    EXPECT_TRUE(ctl()->display.showHiddenMessages);
    EXPECT_TRUE(ticked(Tick::HideChat) && ticked(Tick::FilterChat));
    // The same in the other direction: turning the filter off must not bring the chat back.
    press(Tick::FilterChat);
    EXPECT_EQ(settings.getString("hideChat"), "yes");
    EXPECT_TRUE(ctl()->display.hideChat);
    EXPECT_FALSE(ctl()->display.showHiddenMessages);

    // Hide on, filter off, across a start-up.
    bootAndStart();
    EXPECT_TRUE(ticked(Tick::HideChat));
    EXPECT_FALSE(ticked(Tick::FilterChat));
    EXPECT_TRUE(ctl()->display.hideChat);
    EXPECT_FALSE(ctl()->display.showHiddenMessages);
}

TEST_F(SettingsWindowTest, AStoredFilterOfOlderBuildsMovesToItsOwnKeyOnce) {
    // The filter's old form is the word "no" under the key of the hide option. Start-up turns it
    // into "yes" under "filterChat" and clears the old key, so that it is not taken for hiding.
    settings.setString("hideChat", "no");
    bootAndStart();
    EXPECT_EQ(settings.getString("hideChat"), "");
    EXPECT_EQ(settings.getString("filterChat"), "yes");
    EXPECT_TRUE(ctl()->display.showHiddenMessages);
    EXPECT_FALSE(ctl()->display.hideChat);
    EXPECT_TRUE(ticked(Tick::FilterChat));
    EXPECT_FALSE(ticked(Tick::HideChat));
    // The filter is turned off and the game started again. Had the old "no" stayed in the store,
    // it would be moved once more and the filter would come back on.
    press(Tick::FilterChat);
    bootAndStart();
    EXPECT_FALSE(ctl()->display.showHiddenMessages);
}

// A value of the wrong type is never converted: the text "30" does not count as the number 30, so
// the frame rate falls back to 60. Each option takes its default.
TEST_F(SettingsWindowTest, DamagedStoredOptionsReadByTheirRules) {
    settings.setInt("hideChat", 5);         // not a text: off
    settings.setString("soundOff", "1");    // not a number: sound on
    settings.setString("setFps", "30");     // likewise: 60
    settings.setFloat("dynamicCam", 2.0f);  // likewise: on
    settings.setInt("tUI", 1);              // off
    bootAndStart();
    EXPECT_FALSE(ctl()->display.hideChat);
    EXPECT_TRUE(window().audioStatus);
    // Start-up writes the sound and the frame rate back, which replaces the damaged entries with
    // proper numbers.
    EXPECT_EQ(settings.getInt("soundOff"), 0);
    EXPECT_EQ(settings.getInt("setFps"), 60);
    EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset2);
    EXPECT_FALSE(ticked(Tick::TUI));
    // A click stores text over the number that was there; the old type of the entry does not
    // matter.
    press(Tick::TUI);
    EXPECT_EQ(settings.getString("tUI"), "yes");
}

TEST_F(SettingsWindowTest, DynamicCamera) {
    // Only 2 means off. Any other number, such as this 5, counts as on.
    settings.setInt("dynamicCam", 5);
    bootAndStart();
    EXPECT_TRUE(ticked(Tick::DynamicCamera));
    EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset2);
    press(Tick::DynamicCamera);
    // A click writes 2 for off and 0 for on, so the 5 from before does not return.
    EXPECT_EQ(settings.getInt("dynamicCam"), 2);
    EXPECT_FALSE(ctl()->camera.canDynamicCameraOffset2);
    EXPECT_FALSE(ticked(Tick::DynamicCamera));
    press(Tick::DynamicCamera);
    EXPECT_EQ(settings.getInt("dynamicCam"), 0);
    EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset2);
    EXPECT_EQ(textOf(tickOf(Tick::DynamicCamera).title), "Dynamic camera");
    settings.setInt("dynamicCam", 2);
    bootAndStart();
    EXPECT_FALSE(ticked(Tick::DynamicCamera));
    EXPECT_FALSE(ctl()->camera.canDynamicCameraOffset2);
}

TEST_F(SettingsWindowTest, ZoomButtonsScaleTheCameraAndStoreIt) {
    bootAndStart();
    Camera* cam = ctl()->mainCamera();
    ASSERT_NE(cam, nullptr);
    // The sizes are set against the normal 7.2: half of it (3.6) for close and 1.25 times it (9.0)
    // for far. A smaller orthographic size shows less of the world, so things look bigger.
    const std::pair<ObjectHandle, float> buttons[] = {{window().settingCameraClose, 3.6f},
                                                      {window().settingCameraFar, 9.0f}};
    for (const auto& [button, scale] : buttons) {
        ASSERT_TRUE(click(button));
        EXPECT_FLOAT_EQ(cam->orthographicSize, scale);
        EXPECT_FLOAT_EQ(ctl()->camera.camScale, scale);
        EXPECT_FLOAT_EQ(settings.getFloat("cameraScale"), scale);
        // Fixed zooms switch off this flag, which is separate from canDynamicCameraOffset2, the
        // flag of the settings tick.
        EXPECT_FALSE(ctl()->camera.canDynamicCameraOffset);
        // Normal gives the flag back, so the second round again starts with it on and can see it
        // go off.
        ASSERT_TRUE(click(window().settingCameraNormal));
        EXPECT_FLOAT_EQ(cam->orthographicSize, 7.2f);
        EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset);
    }
}

TEST_F(SettingsWindowTest, ZoomWithoutACameraOnlyClicks) {
    bootAndStart();
    // The lookup by name gives one object at a time, so it is repeated until no camera is left.
    for (GameObject* cam = engine->find("mainCamera"); cam; cam = engine->find("mainCamera"))
        engine->destroy(*cam);
    // One frame goes by before the lookup, so that the controller no longer holds the destroyed
    // camera.
    frames(1);
    ASSERT_EQ(ctl()->mainCamera(), nullptr);
    const float stored = settings.getFloat("cameraScale");
    const int sounds = ctl()->clickSoundCount();
    ASSERT_TRUE(click(window().settingCameraClose));
    // The handler did run, so the unchanged scale below comes from the missing camera and not from
    // a dead button.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    // Neither the stored scale nor the offset flag may change, or the next start would apply a
    // zoom that was never seen.
    EXPECT_FLOAT_EQ(settings.getFloat("cameraScale"), stored);
    EXPECT_TRUE(ctl()->camera.canDynamicCameraOffset);
}

TEST_F(SettingsWindowTest, TheLateTicksAreBoundOnceAtTheFirstOpening) {
    bootAndStart();
    welcome();
    press(Tick::Trade);  // not bound before the window opens
    // The press went through, but no handler was attached to the button yet, so nothing was sent.
    EXPECT_EQ(tasks("tickTrade"), 0u);
    ASSERT_TRUE(click(window().AttackSettingsOpen));
    EXPECT_TRUE(isShown(ctl()->objects().AttackSettingsPanel));
    ASSERT_TRUE(click(window().newSettingsCloseBg));
    EXPECT_FALSE(isShown(ctl()->objects().AttackSettingsPanel));
    // The window is opened a second time on purpose. If each opening attached the handlers again,
    // the press below would send two requests instead of one.
    ASSERT_TRUE(click(window().AttackSettingsOpen));
    press(Tick::Trade);
    EXPECT_EQ(tasks("tickTrade"), 1u);
    EXPECT_FALSE(ticked(Tick::Trade)) << "the tick follows the server's state, not the click";
    // The HUD snapshot's "tn" switches the window's ticks; the next click turns them off.
    serverSends("HUD", Json{{"tn", {{"t", 1}, {"c", 1}, {"p", 0}}}});
    // "t", "c" and "p" stand for trade, clan and party. Only the server's answer moves these
    // ticks.
    EXPECT_TRUE(ticked(Tick::Trade));
    EXPECT_TRUE(ticked(Tick::Clan));
    EXPECT_FALSE(ticked(Tick::Party));
    // The request depends on the tick that is showing: a ticked one sends "untick...", an empty
    // one "tick...".
    press(Tick::Trade);
    EXPECT_EQ(tasks("untickTrade"), 1u);
    press(Tick::Clan);
    EXPECT_EQ(tasks("untickClan"), 1u);
    press(Tick::Party);
    EXPECT_EQ(tasks("tickParty"), 1u);
    // The request alone does not tick the box; it waits for the next snapshot.
    EXPECT_FALSE(ticked(Tick::Party));
}

TEST_F(SettingsWindowTest, InvitationTicksSendNothingBeforeTheWelcome) {
    bootAndStart();
    ASSERT_TRUE(click(window().AttackSettingsOpen));
    const int sounds = ctl()->clickSoundCount();
    press(Tick::Trade);
    EXPECT_EQ(tasks("tickTrade"), 0u);
    // The sound proves that the handler was attached and ran, so it was the missing connection
    // that held the request back.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

TEST_F(SettingsWindowTest, OpeningClosesTheMenuAndTheMainMenuButtonHidesTheWindow) {
    bootAndStart();
    // Opened first, so that closing it can be seen as the work of the settings button.
    ctl()->dialogs().menuOpenButtonClicked();
    ASSERT_TRUE(ctl()->dialogs().isMenuOpened);
    ASSERT_TRUE(click(window().AttackSettingsOpen));
    EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
    EXPECT_TRUE(isShown(ctl()->objects().AttackSettingsPanel));
    // The main menu button belongs to another part of the HUD, yet it has to put the settings
    // window away.
    ASSERT_TRUE(click(ctl()->objects().MainMenuButton));
    EXPECT_FALSE(isShown(ctl()->objects().AttackSettingsPanel));
}

TEST_F(SettingsWindowTest, FrameRate) {
    // 30 is the one stored value that start-up keeps as it is.
    settings.setInt("setFps", 30);
    bootAndStart();
    EXPECT_EQ(engine->targetFrameRate(), 30);
    EXPECT_TRUE(ticked(Tick::Fps30));
    ASSERT_TRUE(click(window().AttackSettingsOpen));
    press(Tick::Fps60);
    EXPECT_EQ(engine->targetFrameRate(), 60);
    EXPECT_EQ(settings.getInt("setFps"), 60);
    EXPECT_TRUE(ticked(Tick::Fps60));
    EXPECT_FALSE(ticked(Tick::Fps30));
    // Set while running, 45 falls to 30, whereas the same 45 found in the store at start-up gives
    // 60, as checked below. The two ways have different fallbacks.
    window().setFps(45);
    // The corrected value is stored, not the 45 that was asked for.
    EXPECT_EQ(settings.getInt("setFps"), 30);
    EXPECT_EQ(engine->targetFrameRate(), 30);
    EXPECT_TRUE(ticked(Tick::Fps30));
    EXPECT_FALSE(ticked(Tick::Fps60));
    settings.setInt("setFps", 45);  // anything but 30 starts at 60
    bootAndStart();
    EXPECT_EQ(settings.getInt("setFps"), 60);
}

TEST_F(SettingsWindowTest, CaptionsInBothLanguages) {
    bootAndStart();
    EXPECT_EQ(textOf(tickOf(Tick::HideBars).title), "Hide ranks and hp");
    // The caption is there from the start, although this tick's click is attached only when the
    // window first opens.
    EXPECT_EQ(textOf(tickOf(Tick::Trade).title), "Trade");
    settings.setString("lang", "RU");
    // The window sets its captions at start-up, so the new language is followed by another start.
    bootAndStart();
    EXPECT_EQ(textOf(tickOf(Tick::HideBars).title), "Скрывать ранги и хп");
    EXPECT_EQ(textOf(tickOf(Tick::FilterChat).title), "Фильтровать сообщения в чате");
    EXPECT_EQ(textOf(tickOf(Tick::Trade).title), "Торговля");
}

}  // namespace
}  // namespace rot::test
