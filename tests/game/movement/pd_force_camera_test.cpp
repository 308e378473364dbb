// The server's speed and ammunition ("pd", by socket.io and UDP), its forced position ("force"),
// and the after-frame rounding and camera.
#include <string>
#include <vector>

#include "game/udp/udp_module.h"
#include "platform/draw/camera.h"
#include "platform/ui/graphics.h"
#include "tests/game/movement/movement_fixture.h"

namespace rot::test {
namespace {

using namespace game;

class PadTest : public MovementTest {
  protected:
    const SceneObjects& o() const { return ctl()->objects(); }
    float fill() const { return o().bulletPadRadialCircle->get<ui::Image>()->fillAmount(); }
    // A known pad: shown with "3", filled to 0.3.
    void knownPad() {
        // The values 3, 0.3 and speed 2 are what the table expects wherever a message leaves
        // something alone. No case sets one of them itself, so an untouched value can be told from
        // a written one.
        show(o().bulletPadObj, true);
        setText(o().bulletPadAmount, "3");
        o().bulletPadRadialCircle->get<ui::Image>()->setFillAmount(0.3f);
        module<game::MovementModule>()._speed = 2;
    }
};

// The expected fields describe the state after the message is applied on top of knownPad(), and
// logs tells whether a line naming "pd" must appear.
struct PdCase {
    const char* body;
    bool shown;
    std::string amount;
    float fill;
    float speed;
    bool logs;
};

// The speed is "sp" times 10. The pad needs both "a" and "m": one alone changes nothing. The text
// is "a" truncated, and the fill is "a" over the truncated "m", at most 1: 7.9 and 10.8 give "7"
// and 7.9 / 10 = 0.79. An "m" that truncates to 0, such as 0.5, hides the pad and keeps its text
// and fill. Speed and pad are checked apart, so a bad "sp" does not block a good pad, nor the
// reverse. "sp" 3e38 fits a float but ten times it does not, so it is refused, while "m" 3e38 is
// accepted.
const PdCase kPdCases[] = {
    {R"({"a":7,"m":10})", true, "7", 0.7f, 2, false},
    {R"({"a":7.9,"m":10.8})", true, "7", 0.79f, 2, false},
    {R"({"a":5,"m":0})", false, "3", 0.3f, 2, false},
    {R"({"a":5,"m":0.5})", false, "3", 0.3f, 2, false},
    {R"({"a":20,"m":10})", true, "20", 1, 2, false},
    {R"({"sp":0.4})", true, "3", 0.3f, 4, false},
    {R"({"sp":-0.4,"a":1,"m":4})", true, "1", 0.25f, -4, false},
    {R"({"m":0})", true, "3", 0.3f, 2, false},
    {R"({"a":7})", true, "3", 0.3f, 2, false},
    // Untrusted values: logged, the rest applied.
    {R"({"sp":"fast","a":1,"m":2})", true, "1", 0.5f, 2, true},
    {R"({"sp":1e39})", true, "3", 0.3f, 2, true},
    {R"({"sp":3e38})", true, "3", 0.3f, 2, true},
    {R"({"sp":null})", true, "3", 0.3f, 2, true},
    {R"({"a":"7","m":10,"sp":1})", true, "3", 0.3f, 10, true},
    {R"({"a":7,"m":[10]})", true, "3", 0.3f, 2, true},
    {R"({"a":1e39,"m":10})", true, "3", 0.3f, 2, true},
    {R"({"a":5,"m":1e39})", true, "3", 0.3f, 2, true},
    {R"({"a":5,"m":3e38})", true, "5", 0, 2, false},
    {R"([1,2])", true, "3", 0.3f, 2, true},
};

TEST_F(PadTest, SpeedAndAmmunitionOverSocketIo) {
    for (const PdCase& c : kPdCases) {
        knownPad();
        // Cleared per case, otherwise the line logged for one bad message would count for the
        // cases after it.
        logLines.clear();
        serverSends("pd", *parseJson(c.body));
        EXPECT_EQ(isShown(o().bulletPadObj), c.shown) << c.body;
        EXPECT_EQ(textOf(o().bulletPadAmount), c.amount) << c.body;
        EXPECT_NEAR(fill(), c.fill, 1e-6f) << c.body;
        EXPECT_EQ(module<game::MovementModule>()._speed, c.speed) << c.body;
        EXPECT_EQ(logged("\"pd\""), c.logs) << c.body;
    }
    knownPad();
    // An event without any payload must leave the known pad and speed as they were.
    socket().injectNoData("pd");
    frames(1);
    EXPECT_TRUE(isShown(o().bulletPadObj));
    EXPECT_EQ(module<game::MovementModule>()._speed, 2);
}

TEST_F(PadTest, SpeedAndAmmunitionOverUdp) {
    for (const PdCase& c : kPdCases) {
        const Json body = *parseJson(c.body);
        // The fields of a datagram sit beside its "T" in one object, so a body that is an array
        // cannot be merged in and has no UDP form.
        if (!body.is_object()) continue;
        Json datagram = {{"T", "pd"}};
        datagram.update(body);
        knownPad();
        // The text goes straight into the module's queue, without a real socket, and the following
        // frame takes it out and handles it.
        module<UdpModule>().queueData.push(dumpJson(datagram));
        frames(1);
        EXPECT_EQ(isShown(o().bulletPadObj), c.shown) << c.body;
        EXPECT_EQ(textOf(o().bulletPadAmount), c.amount) << c.body;
        EXPECT_NEAR(fill(), c.fill, 1e-6f) << c.body;
        EXPECT_EQ(module<game::MovementModule>()._speed, c.speed) << c.body;
    }
}

// The server's y is divided by 1.5, so 15 becomes 10, and serverX and serverY hold the converted
// values. The depth comes from the new y, 1000 + 10 / 100 = 1000.1, unlike in a moving step, which
// uses the old one.
TEST_F(MovementTest, ForcePutsTheAvatarOnTheServerPositionAtOnce) {
    StubAvatar& a = own({1, 2, 3});
    serverSends("force", {{"x", 5}, {"y", 15}});
    EXPECT_EQ(a.serverX, 5);
    EXPECT_EQ(a.serverY, 10);
    EXPECT_EQ(ownPosition(), Vec3(5, 10, 1000.1f));
}

TEST_F(MovementTest, ForceWithBadValuesOrNoAvatarChangesNothing) {
    serverSends("force", {{"x", 5}, {"y", 15}});  // no own avatar yet
    // 1000.02 is already the depth that belongs to y 2, so recomputing it in a frame would not
    // disturb the position checks.
    StubAvatar& a = own({1, 2, 1000.02f});
    a.serverX = 7;
    a.serverY = 8;
    // One bad coordinate voids the whole message: a valid x of 5 is not applied when y is null or
    // does not fit a float.
    for (const char* body : {R"({"x":"5","y":15})", R"({"y":15})", R"({"x":5,"y":null})",
                             R"({"x":1e39,"y":15})", R"({"x":5,"y":-1e39})", R"("5,15")"}) {
        logLines.clear();
        serverSends("force", *parseJson(body));
        EXPECT_EQ(a.serverX, 7) << body;
        EXPECT_EQ(a.serverY, 8) << body;
        EXPECT_EQ(ownPosition(), Vec3(1, 2, 1000.02f)) << body;
        EXPECT_TRUE(logged("\"force\"")) << body;
    }
    socket().injectNoData("force");
    frames(1);
    EXPECT_EQ(a.serverX, 7);
}

class CameraTest : public MovementTest {
  protected:
    GameObject& camera() const { return ctl()->mainCamera()->gameObject(); }
};

TEST_F(CameraTest, AfterEachFrameTheAvatarIsRoundedHalvesToEvenAndTheCameraFollows) {
    camera().setWorldPosition({0, 0, -10});
    // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals. Rounding halves
    // to even gives 0.12 and 0.38, where rounding up would give 0.13 for x.
    own({0.125f, 0.375f, 1000});
    ctl()->camera.cameraOffset = {1, 2};
    frames(1);
    EXPECT_FLOAT_EQ(ownPosition().x, 0.12f);
    EXPECT_FLOAT_EQ(ownPosition().y, 0.38f);
    const Vec3 at = camera().worldPosition();
    EXPECT_FLOAT_EQ(at.x, 1.12f);
    // The camera aims 0.7 above the rounded avatar position and then adds the offset; its own z is
    // kept.
    EXPECT_FLOAT_EQ(at.y, 0.38f + 0.7f + 2);
    EXPECT_EQ(at.z, -10);
}

TEST_F(CameraTest, WithoutFollowingTheCameraEasesByTheFrameTime) {
    camera().setWorldPosition({0, 0, -10});
    own({10, 20, 1000});
    ctl()->camera.cameraPlayerFollow = false;
    ctl()->camera.cameraOffset = {1, 2};
    // The share of the way covered is nine times the frame time: 0.05 s gives 0.45. The target is
    // (10 + 1, 20 + 0.7 + 2) = (11, 22.7), so from the origin x reaches 4.95.
    engine->frame(0.05);  // k = 0.45
    Vec3 at = camera().worldPosition();
    EXPECT_NEAR(at.x, 11 * 0.45f, 1e-4f);
    EXPECT_NEAR(at.y, 22.7f * 0.45f, 1e-4f);
    EXPECT_EQ(at.z, -10);
    // Nine times 0.5 would be 4.5 and overshoot the target; clamped to 1, the camera lands exactly
    // on it.
    engine->frame(0.5);  // k clamped to 1
    at = camera().worldPosition();
    EXPECT_FLOAT_EQ(at.x, 11);
    EXPECT_FLOAT_EQ(at.y, 22.7f);
}

TEST_F(CameraTest, TheAimIsRedrawnAfterTheFrameOnlyWhileAimingWithTheShootStick) {
    own();
    int redraws = 0;
    // Replaces the module's redraw callback with a counter, so the test sees the calls without
    // drawing.
    movement().updateAim = [&] { ++redraws; };
    struct Case {
        bool aiming, shootStick;
        int redraws;
    };
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        redraws = 0;
        ctl()->control.isAiming = c.aiming;
        ctl()->control.joystickShootingMode = c.shootStick;
        frames(1);
        EXPECT_EQ(redraws, c.redraws) << c.aiming << c.shootStick;
    }
    // No own avatar: nothing after the frame.
    ownView.userPlayer = {};
    // Both conditions for a redraw hold here, so only the missing avatar can keep the counter at
    // 0.
    ctl()->control.isAiming = ctl()->control.joystickShootingMode = true;
    redraws = 0;
    const Vec3 before = camera().worldPosition();
    frames(1);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(camera().worldPosition(), before);
}

}  // namespace
}  // namespace rot::test
