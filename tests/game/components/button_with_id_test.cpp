// The list button: each setID form sets only its own fields, a tap calls the menu side first and
// then the game side, each with its click sound, and a gone controller counts as not set.
#include <string>
#include <vector>

#include "game/components/button_with_id.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// The menu side, recording what reaches it and what the game side had done by then.
class FakeMenu final : public MenuRowDispatcher {
  public:
    // Records the number form as "number task id", so a test can tell from the text alone which
    // overload the button picked.
    void buttonClicked(std::string_view task, int64_t id) override {
        calls.push_back("number " + std::string(task) + " " + std::to_string(id));
        // The game's click count is read at the moment of dispatch. If it still equals the count
        // from before the tap, the menu side ran first. Without a linked controller it becomes -1.
        gameClicksBefore = game ? game->clickSoundCount() : -1;
    }
    void buttonClicked(std::string_view task, std::string_view string) override {
        calls.push_back("string " + std::string(task) + " " + std::string(string));
        gameClicksBefore = game ? game->clickSoundCount() : -1;
    }
    void playClickSound() override { calls.push_back("click"); }

    std::vector<std::string> calls;
    TestSocketIO* game = nullptr;
    // Starts at -2, a value neither overload produces without a click count below zero, so an
    // untouched recorder differs from one called without a controller (-1).
    int gameClicksBefore = -2;
};

class ListButtonTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The controller has to exist before ctl() can be linked below, and the welcome has to
        // come before any tap, because task messages sent earlier are dropped and tasksSent()
        // would stay at 0.
        bootAndStart();
        welcome();
        GameObject& holder = engine->create("menuSide");
        menu = &holder.add<FakeMenu>();
        menu->game = ctl();
    }
    // A row with its list button, started.
    buttonWithID& row() {
        ui::Button& b = ui::imageButton(*ctl()->objects().panels.get(), "row", "",
                                        ui::at(ui::Anchor::Center, {0, 0}, {200, 60}));
        buttonWithID& id = b.gameObject().add<buttonWithID>();
        // One frame lets the new component start and find its button; a tap before that would have
        // no listener to reach.
        frames(1);
        return id;
    }
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a missed
    // tap still run and report too.
    void tapRow(buttonWithID& b) { ASSERT_TRUE(click(b.gameObject().handle())); }
    size_t tasksSent() const { return socket().emitsNamed("t").size(); }

    FakeMenu* menu = nullptr;
};

TEST_F(ListButtonTest, EachFormReachesItsSideAndItsDispatcherForm) {
    // Each case arms a fresh button through a lambda without captures, which is why arm can be a
    // plain function pointer; everything it needs comes in as arguments.
    struct Case {
        const char* what;
        void (*arm)(buttonWithID&, FakeMenu&, TestSocketIO&);
        std::vector<std::string> menuCalls;
        size_t tasks;  // "t" {"t": "chars"} sent by the game side's number form
        int gameClicks;
    } cases[] = {
        {"game number form",
         [](buttonWithID& b, FakeMenu&, TestSocketIO& c) { b.setID(c, 0, "chars", "", "", ""); },
         {},
         1,
         1},
        {"game string form: no task uses it",
         [](buttonWithID& b, FakeMenu&, TestSocketIO& c) {
             // The explicit std::string as second argument selects the string form; a number there
             // selects the number form.
             b.setID(c, std::string("x"), "chars", "y");
         },
         {},
         0,
         1},
        {"menu number form",
         [](buttonWithID& b, FakeMenu& m, TestSocketIO&) { b.setID(m, 3, "selectServer"); },
         {"number selectServer 3", "click"},
         0,
         0},
        {"menu string form",
         [](buttonWithID& b, FakeMenu& m, TestSocketIO&) {
             b.setID(m, std::string("key1"), "keyLogin");
         },
         {"string keyLogin key1", "click"},
         0,
         0},
        // The string stays: both sides take their string forms, and the game's does nothing.
        {"menu string form, then game number form",
         [](buttonWithID& b, FakeMenu& m, TestSocketIO& c) {
             // The second call replaces the task name and the number but leaves the string "key1".
             // One tap therefore gives the menu "chars" with "key1", and the game side takes its
             // string form too: no "t" message, yet still one click sound.
             b.setID(m, std::string("key1"), "keyLogin");
             b.setID(c, 7, "chars", "", "", "");
         },
         {"string chars key1", "click"},
         0,
         1},
        {"game number form, then menu number form",
         [](buttonWithID& b, FakeMenu& m, TestSocketIO& c) {
             // The strings "a", "b" and "c" go to the second to fourth string fields, so the first
             // stays empty and the number form is used. The menu call then overwrites 7 and
             // "chars", and the game side, given "selectServer" and 5, sends no task but still
             // plays its click.
             b.setID(c, 7, "chars", "a", "b", "c");
             b.setID(m, 5, "selectServer");
         },
         {"number selectServer 5", "click"},
         0,
         1},
    };
    for (const Case& c : cases) {
        buttonWithID& b = row();
        menu->calls.clear();
        socket().clearEmits();
        // The click count runs on across the cases, so each one is measured as a difference from
        // here.
        const int clicksBefore = ctl()->clickSoundCount();
        c.arm(b, *menu, *ctl());
        tapRow(b);
        EXPECT_EQ(menu->calls, c.menuCalls) << c.what;
        EXPECT_EQ(tasksSent(), c.tasks) << c.what;
        EXPECT_EQ(ctl()->clickSoundCount() - clicksBefore, c.gameClicks) << c.what;
        // Every row has the same name, place and size, so the old one is removed before the next
        // case builds its own.
        engine->destroy(b.gameObject());
    }
}

TEST_F(ListButtonTest, EachFormSetsOnlyItsOwnFields) {
    buttonWithID& b = row();
    b.setID(*menu, std::string("key1"), "keyLogin");
    // The game number form writes the number, the task name and strings two to four. The first
    // string and the menu reference from the call above must survive it.
    b.setID(*ctl(), 7, "chars", "s2", "s3", "s4");
    EXPECT_EQ(b.taskString, "key1");
    EXPECT_TRUE(b.menuSock.get() == menu);
    EXPECT_EQ(b.ID, 7);
    EXPECT_EQ(b.taskName, "chars");
    EXPECT_EQ(b.taskString4, "s4");
    // The game string form writes the first string, the name and the second string; the number 7
    // and the third string "s3" stay from the earlier call.
    b.setID(*ctl(), std::string("t"), "other", "x");
    EXPECT_EQ(b.ID, 7);
    EXPECT_EQ(b.taskString2, "x");
    EXPECT_EQ(b.taskString3, "s3");
    b.setID(*menu, 9, "selectServer");
    EXPECT_EQ(b.taskString, "t");
    EXPECT_EQ(b.taskString2, "x");
}

TEST_F(ListButtonTest, TheMenuSideGoesFirstThenTheGameSideEachWithItsClickSound) {
    buttonWithID& b = row();
    b.setID(*menu, 4, "selectServer");
    // Both sides are armed now and share one task name and number, so the menu receives "chars"
    // from this call and not "selectServer" from the one before.
    b.setID(*ctl(), 4, "chars", "", "", "");
    const int clicksBefore = ctl()->clickSoundCount();
    tapRow(b);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"number chars 4", "click"}));
    EXPECT_EQ(menu->gameClicksBefore, clicksBefore);  // the game side had not run yet
    EXPECT_EQ(ctl()->clickSoundCount(), clicksBefore + 1);
    EXPECT_EQ(tasksSent(), 1u);
}

TEST_F(ListButtonTest, AGoneControllerCountsAsNotSetAndTheListenerIsAddedOnce) {
    buttonWithID& b = row();
    b.setID(*menu, 4, "selectServer");
    b.setID(*ctl(), 4, "chars", "", "", "");
    b.setID(*ctl(), 4, "chars", "", "", "");  // re-arming adds no second listener
    // Destroying the object that holds the menu component empties the button's reference to it.
    // The tap must skip that side and still run the game side. The single task sent also proves
    // the second arming did not add a listener, which would have made it two.
    engine->destroy(menu->gameObject());
    tapRow(b);
    EXPECT_EQ(tasksSent(), 1u);
}

TEST_F(ListButtonTest, ARowWithoutAButtonSaysSo) {
    GameObject& bare = engine->create("bareRow");
    // The object has no UI button for the component to listen to; starting it must end in a log
    // line that names the object.
    bare.add<buttonWithID>();
    frames(1);
    EXPECT_TRUE(logged("the list button \"bareRow\" has no button"));
}

}  // namespace
}  // namespace rot::test
