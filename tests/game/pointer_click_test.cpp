// The game scene on the program's full engine (input, UI routing, drawing to a null target): a
// pointer click on a sector button goes through the real event system.
#include <gtest/gtest.h>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/null_backend.h"
#include "platform/runtime/engine_setup.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scene.h"
#include "tests/support/scripted_socket_io.h"

namespace rot::game {
namespace {

TEST(GameScenePointer, ClickingASectorButtonSendsItsSector) {
    log::setStderr(false);
    MemorySettingsStore settings;
    settings.setString("lang", "EN");
    ManualUnixClock clock(1'700'000'000'000);
    SeededRandom random(1);
    rot::test::ScriptedSocketIo* socket = nullptr;
    Engine engine;
    EngineParts parts;
    parts.backend = std::make_unique<gfx::NullBackend>(1280, 720);
    parts.audio = std::make_unique<RecordingAudioBackend>();
    parts.settings = &settings;
    parts.unixClock = &clock;
    parts.random = &random;
    parts.sockets = [&socket] {
        auto s = std::make_unique<rot::test::ScriptedSocketIo>();
        socket = s.get();
        return s;
    };
    assembleEngine(engine, std::move(parts));
    scenes::registerGameScene(engine);
    engine.service<Input>()->injectWindowSize(1280, 720);
    ASSERT_TRUE(engine.loadSceneNow("scene11"));
    engine.frame(0.02);
    ASSERT_NE(socket, nullptr);
    socket->inject("welcome", Json::object());
    socket->injectNoData("sectors");
    engine.frame(0.02);
    engine.frame(0.02);

    auto* controller = engine.find("TestSocketIO")->get<TestSocketIO>();
    GameObject* button = controller->objects().sectorButton[2].get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    auto* ui = engine.service<ui::UiSystem>();
    auto* input = engine.service<Input>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(input, nullptr);
    const Vec2 at = ui->pivotOnScreen(*button);
    EXPECT_EQ(ui->hitTest(at), button);
    input->injectPointerDown(0, at.x, at.y);
    engine.frame(0.02);
    input->injectPointerUp(0, at.x, at.y);
    engine.frame(0.02);
    engine.frame(0.02);

    auto sent = socket->emitsNamed("sector");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dumpJson(sent[0].data), R"({"id":2,"region":"RU"})");
}

}  // namespace
}  // namespace rot::game
