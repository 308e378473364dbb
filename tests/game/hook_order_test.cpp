// The modules' pieces run at their places in start-up and in the fixed step, and an early end of
// the step skips every piece after it.
#include <algorithm>

#include "game/udp/udp_module.h"
#include "tests/game/stub_avatar.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Stands in for a real module: it logs each hook it is run with, in call order, and notes the
// state of the UDP flag when the scene ends. The tests read the order back through
// HookOrderTest::hooks.
class RecordingModule final : public GameModule {
  public:
    // The log and the flag belong to the fixture and are held by reference, so a test can still
    // read them after the scene has ended.
    RecordingModule(TestSocketIO& c, std::vector<Hook>& log, bool& ended)
        : GameModule(c), log_(log), ended_(ended) {}
    std::string_view name() const override { return "recording"; }
    void run(Hook hook, float) override { log_.push_back(hook); }
    void sceneEnd() override {
        ended_ = true;
        // Sampled inside sceneEnd(), because the order of the two endings shows only at this
        // moment.
        udpRunningAtEnd = controller().connection.udpThread;
    }
    // Static, so it can be read without a module instance. It starts as true, so the check for
    // false fails if sceneEnd() never ran.
    static inline bool udpRunningAtEnd = true;

  private:
    std::vector<Hook>& log_;
    bool& ended_;
};

class HookOrderTest : public GameSceneTest {
  protected:
    // The module is added after the scene loads but before the first frame. Added any later, it
    // would miss the start-up hooks.
    void bootRecording() {
        boot();
        ctl()->addModule(std::make_unique<RecordingModule>(*ctl(), hooks, ended));
    }
    bool ran(Hook h) const { return std::find(hooks.begin(), hooks.end(), h) != hooks.end(); }
    std::vector<Hook> hooks;
    bool ended = false;
};

TEST_F(HookOrderTest, StartUpPiecesRunInOrder) {
    bootRecording();
    frames(1);
    // The first frame can log fixed-step hooks after the start-up ones, so only the first five
    // entries are compared.
    std::vector<Hook> startUp(hooks.begin(), hooks.begin() + 5);
    EXPECT_EQ(startUp, (std::vector<Hook>{Hook::RaffleAnchor, Hook::CraftTabs, Hook::QuestList,
                                          Hook::Bindings, Hook::WorldMap}));
}

TEST_F(HookOrderTest, AFullStepRunsEveryPieceInItsPlace) {
    bootRecording();
    frames(1);
    welcome();
    // Every piece runs at every step; the task tick's every 0.1 s. The step of the next tick:
    for (int i = 0; i < 10 && !ran(Hook::RunTask); ++i) {
        // Clearing before each frame leaves the hooks of a single step in the log. The loop stops
        // at the step that held the tick, and ten tries bound it.
        hooks.clear();
        frames(1);
    }
    // The whole list is compared, so an extra, missing or moved hook fails. AimAndShots is absent
    // because no avatar, health or shooting mode is set up here.
    EXPECT_EQ(hooks, (std::vector<Hook>{Hook::UdpWatchdog,     Hook::Fishing,
                                        Hook::LabFade,         Hook::Contracts,
                                        Hook::DarkTiles,       Hook::BuildFrames,
                                        Hook::Raffle,          Hook::UdpDrain,
                                        Hook::MovementInput,   Hook::DropDestroyConfirm,
                                        Hook::Countdowns,      Hook::TutorialTypewriter,
                                        Hook::QuestTypewriter, Hook::RunTask,
                                        Hook::CraftArrows,     Hook::ArenaButton,
                                        Hook::NewMailTip,      Hook::NoticeObject,
                                        Hook::ClanPopup,       Hook::Frame,
                                        Hook::AfterFrame}));
    // The steps between two ticks run the same pieces without the tick's.
    hooks.clear();
    frames(1);
    EXPECT_FALSE(ran(Hook::RunTask));
    EXPECT_TRUE(ran(Hook::Countdowns));
}

TEST_F(HookOrderTest, TheAimStepRunsOnlyWithAnAvatarHealthAndTheShootingMode) {
    bootRecording();
    frames(1);
    welcome();
    TestSocketIO& c = *ctl();
    OwnAvatarView own;
    own._thisPlayerScript = &makeStubAvatar(*engine, {0, 0, 0});
    own.playerHP = 10;
    // The view is shared, not copied: the later write to own.playerHP takes effect in the next
    // step without another provide().
    c.provide<const OwnAvatarView>(own);
    hooks.clear();
    frames(1);
    // An avatar with health is not enough while the shooting mode is off.
    EXPECT_FALSE(ran(Hook::AimAndShots));
    c.control.joystickShootingMode = true;
    frames(1);
    EXPECT_TRUE(ran(Hook::AimAndShots));
    // The stand-in joystick shows while the real one's background is hidden.
    EXPECT_TRUE(isShown(c.objects().fakeShootJoystick));
    hooks.clear();
    own.playerHP = 0;
    frames(1);
    EXPECT_FALSE(ran(Hook::AimAndShots));
    EXPECT_FALSE(isShown(c.objects().fakeShootJoystick));
}

TEST_F(HookOrderTest, AReloadEndsTheStepBeforeTheRaffle) {
    bootRecording();
    frames(1);
    ctl()->acceptMainMenu();
    hooks.clear();
    engine->stepFixed(1);
    // BuildFrames comes directly before Raffle in a full step, so these checks pin the cut between
    // the two.
    EXPECT_TRUE(ran(Hook::BuildFrames));
    EXPECT_FALSE(ran(Hook::Raffle));
    EXPECT_FALSE(ran(Hook::UdpDrain));
}

TEST_F(HookOrderTest, AnOverfullQueueEndsTheStepBeforeTheDrain) {
    bootRecording();
    frames(1);
    for (int i = 0; i < 701; ++i) module<UdpModule>().queueData.push("{}");
    ctl()->timers.targetTime = 0;
    hooks.clear();
    engine->stepFixed(1);
    EXPECT_TRUE(ran(Hook::Raffle));
    // Raffle has run and UdpDrain, the next hook of a full step, has not. The others sample the
    // rest of the step, to show that it does not resume further on.
    for (Hook h : {Hook::UdpDrain, Hook::MovementInput, Hook::DropDestroyConfirm, Hook::RunTask})
        EXPECT_FALSE(ran(h)) << hookName(h);
}

TEST_F(HookOrderTest, SceneEndStopsTheUdpThreadBeforeTheModulesEnd) {
    bootRecording();
    frames(1);
    // The flag is set by hand, so no real thread is needed. Loading another scene then ends this
    // one.
    ctl()->connection.udpThread = true;
    engine->loadSceneNow("Lobby");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(RecordingModule::udpRunningAtEnd);
}

}  // namespace
}  // namespace rot::test
