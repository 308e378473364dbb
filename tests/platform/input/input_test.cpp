/*
 * Feeds keys, pointers, text, wheel and window events into an Input and checks what a frame then
 * reports. Injected events are queued and show up only after beginFrame(), which also drops
 * one-frame data such as presses, text and wheel movement, while held keys, held pointers and the
 * quit request carry over. The last two tests cover the layers around it: InputSystem calls
 * beginFrame() as part of the engine's frame, and SdlInputSystem turns SDL events into injections.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace rot {
namespace {

TEST(Input, KeysHeldPressedAndReleasedOverFrames) {
    Input in;
    in.injectKey(Key::W, true);
    in.beginFrame();
    EXPECT_TRUE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyPressed(Key::W));
    in.beginFrame();
    EXPECT_TRUE(in.keyHeld(Key::W));
    EXPECT_FALSE(in.keyPressed(Key::W));  // pressed is for one frame only
    in.injectKey(Key::W, false);
    in.injectKeyTap(Key::B);  // down and up inside one frame
    in.beginFrame();
    EXPECT_FALSE(in.keyHeld(Key::W));
    EXPECT_TRUE(in.keyReleased(Key::W));
    // A tap shorter than a frame still reports both edges, so quick presses aren't lost, though
    // the key never reads as held.
    EXPECT_TRUE(in.keyPressed(Key::B));
    EXPECT_TRUE(in.keyReleased(Key::B));
    EXPECT_FALSE(in.keyHeld(Key::B));
    // Out-of-range keys read as nothing.
    EXPECT_FALSE(in.keyHeld(static_cast<Key>(250)));
}

TEST(Input, PointersKeepTheirOrderAndIdsWithinAFrame) {
    Input in;
    in.injectPointerDown(3, 10, 20);
    in.injectPointerDown(7, 500, 20);
    in.injectPointerUp(3, 12, 22);
    in.injectPointerMove(9, 1, 1);  // a touch that is not down does not move
    in.beginFrame();
    // Down 3, down 7 and up 3; the move of pointer 9 leaves no event.
    ASSERT_EQ(in.pointerEvents().size(), 3u);
    EXPECT_EQ(in.pointerEvents()[0].type, PointerEventType::Down);
    EXPECT_EQ(in.pointerEvents()[2].type, PointerEventType::Up);
    EXPECT_EQ(in.pointerEvents()[2].id, 3);
    const PointerState* a = in.pointer(3);
    const PointerState* b = in.pointer(7);
    ASSERT_TRUE(a && b);
    // A pointer lifted in the same frame stays readable until the next beginFrame(), so its press
    // and release can both be seen.
    EXPECT_TRUE(a->pressedThisFrame && a->releasedThisFrame && !a->held);
    EXPECT_TRUE(b->held);
    EXPECT_EQ(in.pointer(9), nullptr);

    in.beginFrame();
    EXPECT_EQ(in.pointer(3), nullptr);  // a lifted touch is gone the next frame
    ASSERT_NE(in.pointer(7), nullptr);
    EXPECT_FALSE(in.pointer(7)->pressedThisFrame);
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(Input, CancelEndsHeldPointersAtTheirLastPosition) {
    Input in;
    in.injectPointerDown(kMousePointerId, 5, 5);
    in.injectPointerDown(1, 50, 60);
    in.injectCancelAllPointers();
    in.injectPointerCancel(42);  // unknown: nothing
    in.beginFrame();
    // Two downs plus one cancel for each held pointer; the cancel for 42 adds nothing.
    ASSERT_EQ(in.pointerEvents().size(), 4u);
    EXPECT_EQ(in.pointerEvents()[3].type, PointerEventType::Cancel);
    EXPECT_EQ(in.pointerEvents()[3].position, (Vec2{50, 60}));
    EXPECT_FALSE(in.pointer(1)->held);
    EXPECT_FALSE(in.pointer(kMousePointerId)->held);
}

TEST(Input, TextWheelQuitAndWindowSize) {
    Input in;
    in.injectText("пр");
    in.injectText("и");
    in.injectWheel(0, 1);
    in.injectWheel(0, 2);
    in.injectWindowSize(0, -5);
    in.injectQuit();
    in.beginFrame();
    EXPECT_EQ(in.text(), "при");
    // Wheel steps within a frame add up, 1 + 2 = 3, just as the text pieces are joined in order.
    EXPECT_EQ(in.wheel().y, 3);
    // A width of 0 is raised to 1, so code dividing by the width never meets zero.
    EXPECT_EQ(in.windowWidth(), 1);
    EXPECT_TRUE(in.quitRequested());
    in.beginFrame();
    EXPECT_TRUE(in.text().empty());
    EXPECT_EQ(in.wheel().y, 0);
    EXPECT_TRUE(in.quitRequested());  // stays until cleared
}

TEST(InputSystem, AppliesEventsAtTheStartOfTheFrameAndServesInput) {
    Engine engine;
    auto& sys = engine.addSystem(std::make_unique<InputSystem>(engine));
    // The system publishes its own Input as the engine's service, so both routes reach the same
    // object.
    ASSERT_EQ(engine.service<Input>(), &sys.input());
    sys.input().injectKey(Key::Escape, true);
    EXPECT_FALSE(sys.input().keyHeld(Key::Escape));
    engine.frame(0.02);
    EXPECT_TRUE(sys.input().keyPressed(Key::Escape));
}

TEST(SdlInputSystem, TranslatesSdlEvents) {
    Engine engine;
    // Not added to the engine, so no frame drives it and the test calls beginFrame() itself.
    SdlInputSystem sys(engine);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    sys.handleEvent(e);
    // SDL_Event is a union, so it is cleared between events to keep key data from being read as
    // finger data.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    sys.handleEvent(e);
    e = {};
    e.type = SDL_QUIT;
    sys.handleEvent(e);
    sys.input().beginFrame();
    EXPECT_TRUE(sys.input().keyHeld(Key::D));
    ASSERT_NE(sys.input().pointer(4), nullptr);
    // SDL gives finger positions as fractions of the window. With the initial 1280 x 720 size, 0.5
    // * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(sys.input().pointer(4)->position, (Vec2{640, 180}));
    EXPECT_TRUE(sys.input().quitRequested());
    EXPECT_EQ(SdlInputSystem::keyFromSdl(SDLK_RETURN), Key::Enter);
    EXPECT_EQ(SdlInputSystem::keyFromSdl(SDLK_F12), Key::Unknown);
}

}  // namespace
}  // namespace rot
