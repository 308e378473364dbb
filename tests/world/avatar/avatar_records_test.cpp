// Records are untrusted: a value of the wrong type or a non-finite number never reaches the
// avatar (the decoder leaves it out), a coordinate far outside any world is skipped with a log
// line, and the avatar keeps its state.
#include <limits>
#include <string>
#include <vector>

#include "tests/world/avatar/avatar_fixture.h"

namespace rot::world::test {
namespace {

// Sends avatars records with wrong types, non-finite numbers and values outside the tables, then
// checks that state, position and log output stay as expected. The first test copies the relevant
// fields into a Snapshot before the record and compares them right after it. Tests that look at
// the log install a sink that fills a local list, and they empty that list and reset the log
// limits just before the record, so the lines counted belong to that record. Steps run afterwards,
// because a bad target would show up as movement only then.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Comparison is exact in all fields, floats included. NaN does not equal itself, so a NaN that
// slipped into a float field makes the comparison fail.
struct Snapshot {
    Vec3 position;
    float x2, y2, serverX, serverY;
    std::string weaponOn, currentWeapon;
    int lastWay, vector, sk, hpValueText;
    float statusBarTimeLeft;
    int64_t playerID, clanID;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Player_control3& pc) {
    // The values are matched to the Snapshot fields by position. Neighbours of one type, such as
    // x2 and y2, could be swapped without a compiler error, so both lists must keep the same
    // order.
    return {pc.container()->worldPosition(),
            pc.x2,
            pc.y2,
            pc.serverX,
            pc.serverY,
            pc.weaponOn,
            pc.currentWeapon,
            pc._lastWay,
            pc.getVector(),
            pc.sk,
            pc.hpValueText,
            pc.statusBarTimeLeft,
            pc.playerID,
            pc.clanID};
}

TEST_F(AvatarTest, BadValuesAreSkippedAndFarCoordinatesLogged) {
    std::vector<std::string> lines;
    log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    // The two huge numbers take different paths. 1e39 is beyond the range of a float and is
    // dropped without a log line, while -1e30 fits a float, reaches the avatar and is refused
    // there with one line.
    const Json bad[] = {
        {{"x", kNaN}},    {{"y", kNaN}},   {{"x", 1e39}},
        {{"y", -1e30}},   {{"x", "12"}},   {{"y", Json::array({1})}},
        {{"x", nullptr}}, {{"w", 5}},      {{"w", nullptr}},
        {{"lW", kNaN}},   {{"lW", "3"}},   {{"sk", kNaN}},
        {{"h", kNaN}},    {{"h", "9"}},    {{"hp", kNaN}},
        {{"clan", "1"}},  {{"id", "x"}},   {{"c", kNaN}},
        {{"iR", "1"}},    {{"isS", kNaN}},
    };
    // Each record is tried both as the one that creates the avatar and as a later update, since
    // the two enter through different methods.
    for (bool first : {true, false}) {
        for (const Json& record : bad) {
            SCOPED_TRACE(dumpJson(record) + (first ? " first" : " later"));
            Player_control3& pc = spawn({10, 10, 0});
            // These values give the compared fields a known state to lose, so a field wrongly
            // reset to its default is noticed.
            pc.updateData(rec({{"w", "AK47"}, {"lW", 2}, {"sk", 3}, {"h", 20}, {"st", 4}}), sock);
            Json withSt = record;
            if (!withSt.contains("st")) withSt["st"] = 4;  // an absent "st" ends the bar
            // No step runs between this snapshot and the comparison, so the status time is still
            // exactly 4 on both sides.
            const Snapshot before = snapshot(pc);
            lines.clear();
            log::resetLimits();  // one line per record, beyond the first few of the kind
            if (first) {
                pc.justCreated(rec(withSt), sock);
            } else {
                pc.updateData(rec(withSt), sock);
            }
            EXPECT_EQ(snapshot(pc), before);
            // Only a typed coordinate beyond any world is the avatar's to refuse.
            EXPECT_EQ(lines.size(), dumpJson(record) == R"({"y":-1e+30})" ? 1u : 0u);
            frames(3);
            EXPECT_EQ(pos(pc).xy(), (Vec2{10, 10}));
        }
    }
}

TEST_F(AvatarTest, AWayOutsideTheEightIsKeptAndKeepsTheFacing) {
    Player_control3& pc = spawn({10, 10, 0});
    pc.updateData(rec({{"lW", 4}}), sock);
    frames(1);
    const int facing = pc.facing.vector;
    // The value 9 is stored as received, but the facing that 4 produced stays.
    pc.updateData(rec({{"lW", 9}}), sock);
    EXPECT_EQ(pc._lastWay, 9);
    frames(1);
    EXPECT_EQ(pc.facing.vector, facing);
}

TEST_F(AvatarTest, ATargetWithOneGoodCoordinateStillMoves) {
    Player_control3& pc = spawn({10, 10, 0});
    // The bad y counts as absent, so the target keeps y at 10 while x moves. The 4 units are
    // covered within the ten steps below.
    pc.updateData(rec({{"x", 14}, {"y", kNaN}}), sock);
    EXPECT_FLOAT_EQ(pc.x2, 14);
    EXPECT_FLOAT_EQ(pc.y2, 10);
    frames(10);
    EXPECT_EQ(pos(pc).xy(), (Vec2{14, 10}));
}

TEST_F(AvatarTest, ValuesBeyondTheTablesIndexNothing) {
    std::vector<std::string> lines;
    log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    struct Case {
        Json record;
        bool logged;
    };
    // Values that pick a skin, an "s1" to "s3" entry, an "em" entry or a weapon are expected to
    // leave a log line when nothing matches. Out of range "aw", "r" and "lW" are passed over
    // silently. The extremes also test the conversion to int: -2147483648 is the lowest 32-bit
    // value, and 1e10 does not fit at all.
    const Case cases[] = {
        {{{"sk", 1e9}}, true},
        {{{"sk", -2147483648.0}}, true},
        {{{"s1", 1e9}}, true},
        {{{"s2", -7}}, true},
        {{{"s3", 4}}, true},
        {{{"em", -2147483648.0}}, true},
        {{{"em", 1e10}}, true},
        {{{"w", "bike"}, {"sk", 12}}, true},
        {{{"w", "stick"}}, true},
        {{{"aw", 1e9}}, false},
        {{{"aw", -1e9}}, false},
        {{{"r", 2147483647}}, false},
        {{{"r", -2147483648.0}}, false},
        {{{"lW", 1e9}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dumpJson(c.record));
        Player_control3& pc = spawn({10, 10, 0});
        lines.clear();
        log::resetLimits();
        pc.updateData(rec(c.record), sock);
        frames(3);
        EXPECT_EQ(pos(pc).xy(), (Vec2{10, 10}));
        EXPECT_EQ(!lines.empty(), c.logged) << (lines.empty() ? "" : lines[0]);
        EXPECT_NE(pc.current_skin_slot || pc.noSkinChar->activeSelf(), false);
        // The avatar is removed so that its steps cannot add log lines to the next case.
        h.engine().destroy(*pc.container());
    }
}

}  // namespace
}  // namespace rot::world::test
