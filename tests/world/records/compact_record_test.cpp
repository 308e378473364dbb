// Compact records: mask reading, value typing, full-record defaults, containers and envelopes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "world/records/compact_record.h"

namespace rot::world {
namespace {

// Text that does not parse marks the test as failed but does not stop it; the caller goes on with
// a null value.
Json parse(std::string_view text) {
    auto v = parseJson(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : Json();
}

// Gives the keys in the order the object iterates them. Tests use it where the order of the keys
// matters, not just their presence.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
    return out;
}

class CompactRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        // The sink writes into a member of this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        log::setSink(nullptr);
        log::setStderr(true);
    }
    // A rejected record comes back as a null Json, so comparing the result with an expected object
    // also checks that the record was decoded.
    Json decode(std::string_view text, RecordKind kind, DecodeError* error = nullptr) {
        auto r = decodeRecord(parse(text), kind, error);
        return r ? r->toJson() : Json();
    }
    std::vector<std::string> lines;
};

// ---- mask selection

struct MaskCase {
    const char* mask;
    RecordKind kind;
    std::vector<std::string> keys;
};

// Each digit covers the next three keys of the kind's list: 1 takes all three, 2, 3 and 4 the
// first, second or third alone, 5 the first two, 6 the first and third, 7 the last two. Any other
// character shown takes none but still uses up its triple. So "125" gives id, x, y, then w, then
// a1 and a2.
TEST(MaskSelection, SelectsKeysByTripleInValueOrder) {
    const std::vector<MaskCase> cases = {
        {"1", RecordKind::Player, {"id", "x", "y"}},
        {"0001", RecordKind::Player, {"sk", "msg", "name"}},
        {"0001", RecordKind::Object, {"o", "L", "tL"}},
        {"125", RecordKind::Player, {"id", "x", "y", "w", "a1", "a2"}},
        {"191", RecordKind::Player, {"id", "x", "y", "a1", "a2", "a3"}},
        {"2", RecordKind::Player, {"id"}},
        {"3", RecordKind::Player, {"x"}},
        {"4", RecordKind::Player, {"y"}},
        {"6", RecordKind::Player, {"id", "y"}},
        {"7", RecordKind::Player, {"x", "y"}},
        {"08a9x", RecordKind::Player, {}},
        {"00000002", RecordKind::Object, {"sts"}},
        {"0000000001", RecordKind::Player, {"hp", "h", "ap"}},
        {"11111111110000",
         RecordKind::Player,
         {"id",  "x",    "y",  "w",    "aa", "sm",   "a1",  "a2", "a3", "sk",
          "msg", "name", "ct", "clan", "aw", "r",    "s1",  "s2", "s3", "team",
          "lW",  "st",   "em", "c",    "iR", "isHp", "isS", "hp", "h",  "ap"}},
    };
    for (const MaskCase& c : cases) {
        // Starts as an error on purpose, so the check for None below proves that a successful call
        // writes it.
        DecodeError error = DecodeError::NoId;
        auto sel = selectKeys(c.mask, c.kind, &error);
        ASSERT_TRUE(sel) << c.mask;
        EXPECT_EQ(error, DecodeError::None);
        std::vector<std::string> got;
        for (int i = 0; i < sel->count; ++i) {
            // The selection holds indexes into the key list of its kind, and only the first
            // `count` of them are meant to be read.
            got.emplace_back(recordKeys(c.kind)[sel->keys[i]].name);
        }
        EXPECT_EQ(got, c.keys) << c.mask;
    }
}

// A digit may only ask for keys that exist. In "00000001" the eighth digit wants three keys where
// the object list has one left, so the whole mask is refused instead of being cut short. Zeros
// past the end ask for nothing and are accepted, as the 14-digit mask above shows.
TEST(MaskSelection, RejectsDigitsPastTheKeyList) {
    // Object triple 8 holds "sts" alone; no triple 9 in either list.
    for (const char* mask :
         {"00000001", "00000003", "00000004", "00000005", "00000007", "000000000002"}) {
        DecodeError error = DecodeError::None;
        EXPECT_FALSE(selectKeys(mask, RecordKind::Object, &error)) << mask;
        EXPECT_EQ(error, DecodeError::MaskBeyondKeys) << mask;
    }
    DecodeError error = DecodeError::None;
    // The player list has ten triples, so a 2 as the eleventh digit is the first that falls
    // outside it.
    EXPECT_FALSE(selectKeys("00000000002", RecordKind::Player, &error));
    EXPECT_EQ(error, DecodeError::MaskBeyondKeys);
    EXPECT_FALSE(selectKeys("", RecordKind::Player, &error));
    EXPECT_EQ(error, DecodeError::EmptyMask);
}

// ---- full records and defaults

TEST_F(CompactRecordTest, FullPartialPlayerGainsEveryDefault) {
    // The leading 9 marks a full record and uses up no triple. The rest reads as "125": 1 takes
    // 17, 3.5 and -2 for id, x and y, 2 takes "AK47" for w, and 5 takes 0 and 1 for a1 and a2.
    auto r = decodeRecord(parse(R"(["9125", 17, 3.5, -2, "AK47", 0, 1])"), RecordKind::Player);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->full);
    EXPECT_EQ(r->id, 17);
    // Every key in list order: the carried ones and the defaults they did not cover.
    const Json want = parse(R"({"id":17,"x":3.5,"y":-2,"w":"AK47","aa":1,"sm":0,"a1":0,"a2":1,
        "a3":0,"msg":"","name":"","ct":"","clan":-1,"aw":0,"s1":0,"s2":0,"s3":0,"team":"","lW":1,
        "st":0,"em":0,"c":0,"iR":0,"isHp":"","isS":0,"ap":0})");
    EXPECT_EQ(r->toJson(), want);
    // These keys have no default, so even a full record leaves them absent. A reader can thus tell
    // "not sent" from a real zero, and number() gives no value for hp instead of 0.
    for (const char* absent : {"sk", "r", "hp", "h"}) EXPECT_FALSE(r->carries(absent)) << absent;
    EXPECT_FALSE(r->number(PlayerKey::hp));
    EXPECT_EQ(r->number(PlayerKey::lW), 1.0f);
    EXPECT_EQ(r->exactId(PlayerKey::clan), -1);
    ASSERT_NE(r->text(PlayerKey::w), nullptr);
    EXPECT_EQ(*r->text(PlayerKey::w), "AK47");
    // Read as another kind, a key is absent.
    EXPECT_FALSE(r->number(PlayerKey::w));
    EXPECT_EQ(r->text(PlayerKey::x), nullptr);
    EXPECT_FALSE(r->exactId(PlayerKey::x));
    EXPECT_TRUE(r->carries("clan"));
}

TEST_F(CompactRecordTest, CarriedValuesWinOverDefaults) {
    // After the 9, the 2 takes 5 for id, two zeros skip two triples, and the two 1s take sk, msg,
    // name and ct, clan, aw. Of these seven keys, msg, name, ct, clan and aw also have defaults,
    // which must not overwrite them: 7 + 22 - 5 = 24 keys.
    Json f = decode(R"(["9200110", 5, 8, "hi", "bob", "x", 12, 3])", RecordKind::Player);
    EXPECT_EQ(f["id"], 5);
    EXPECT_EQ(f["sk"], 8);
    EXPECT_EQ(f["msg"], "hi");
    EXPECT_EQ(f["name"], "bob");
    EXPECT_EQ(f["ct"], "x");
    EXPECT_EQ(f["clan"], 12);
    EXPECT_EQ(f["aw"], 3);
    EXPECT_EQ(f["aa"], 1);
    EXPECT_EQ(f.size(), 7u + 22u - 5u);  // carried keys, and the defaults they did not cover
}

// The same values as in the full record above, without the 9: a partial record must not reset keys
// it does not mention, so no default may appear.
TEST_F(CompactRecordTest, PartialPlayerWithoutNineHasOnlyItsKeys) {
    Json f = decode(R"(["125", 17, 3.5, -2, "AK47", 0, 1])", RecordKind::Player);
    EXPECT_EQ(keysOf(f), (std::vector<std::string>{"id", "x", "y", "w", "a1", "a2"}));
}

TEST_F(CompactRecordTest, ObjectRecordsNeverGainDefaults) {
    Json want = parse(R"({"id":905,"x":10.5,"y":20,"type":"tree1"})");
    EXPECT_EQ(decode(R"(["12", 905, 10.5, 20, "tree1"])", RecordKind::Object), want);
    // For an object the 9 only sets the `full` flag; the keys are the same as without it.
    auto full = decodeRecord(parse(R"(["912", 905, 10.5, 20, "tree1"])"), RecordKind::Object);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->full);
    EXPECT_EQ(full->toJson(), want);
    // Seven zeros and 2: "sts" only (no id, so not applied), with or without the leading 9.
    EXPECT_FALSE(decodeRecord(parse(R"(["00000002", "burn"])"), RecordKind::Object));
    EXPECT_FALSE(decodeRecord(parse(R"(["900000002", "burn"])"), RecordKind::Object));
    // The 2 in front adds the id, which is all that the two rejected masks above lacked. Six zeros
    // then lead to the eighth triple, where sts stands.
    Json sts = decode(R"(["20000002", 4, "burn"])", RecordKind::Object);
    EXPECT_EQ(sts, parse(R"({"id":4,"sts":"burn"})"));
}

TEST_F(CompactRecordTest, ObjectRecordTypesEveryKey) {
    // Seven 1s cover 21 keys and the final 2 takes sts, 22 in all. The numbers are all different,
    // so two swapped keys would show.
    Json f = decode(R"(["11111112", 1, 2, 3, "t", "n", 4, 5, 6, 7, 8, "L", 9, 10, "tit", "val",
                        11, 12, "v", 13, 14, 15, "sts"])",
                    RecordKind::Object);
    EXPECT_EQ(f, parse(R"({"id":1,"x":2,"y":3,"type":"t","name":"n","an":4,"hp":5,"h":6,"r":7,
        "o":8,"L":"L","tL":9,"rad":10,"tit":"tit","value":"val","a":11,"s":12,"v":"v","wi":13,
        "he":14,"ar":15,"sts":"sts"})"));
}

// ---- values: too few, too many, wrong types

TEST_F(CompactRecordTest, ValueCountAgainstSelection) {
    // Extra values are ignored; missing ones leave their keys absent.
    EXPECT_EQ(decode(R"(["2", 7, 99])", RecordKind::Player), parse(R"({"id":7})"));
    EXPECT_EQ(decode(R"(["1", 7, 1.5])", RecordKind::Player), parse(R"({"id":7,"x":1.5})"));
    // Values are handed out to the selected keys in turn, not by position in the full list. The 6
    // selects id and y, so 8 goes to y; the 1 wants w, aa and sm, but only one value is left, so w
    // alone is set.
    EXPECT_EQ(decode(R"(["61", 7, 8, "AK47"])", RecordKind::Player),
              parse(R"({"id":7,"y":8,"w":"AK47"})"));
}

TEST_F(CompactRecordTest, SingleKeyDigits) {
    // "4" fills y alone and "7" x and y: no id, so neither is applied, yet the values are typed.
    DecodeError error = DecodeError::None;
    EXPECT_FALSE(decodeRecord(parse(R"(["4", 7])"), RecordKind::Player, &error));
    EXPECT_EQ(error, DecodeError::NoId);
    // The 6 uses both values for id and y, and the sm asked for by the 4 stays absent.
    EXPECT_EQ(decode(R"(["64", 3, 7])", RecordKind::Player), parse(R"({"id":3,"y":7})"));
    EXPECT_EQ(decode(R"(["2", 3, "sm"])", RecordKind::Player), parse(R"({"id":3})"));
    EXPECT_EQ(decode(R"(["67", 3, 1, 2])", RecordKind::Player), parse(R"({"id":3,"y":1,"aa":2})"));
}

TEST_F(CompactRecordTest, WrongTypedValuesAreLeftOutAndLogged) {
    // The record survives because its id is good. All five bad values are counted in a single log
    // line, so one broken record cannot flood the log. A bad value still uses up its key: in the
    // 1e39 case below, x is dropped and the 2 after it still goes to y.
    Json f = decode(R"(["11", 7, "3", null, 5, true, [1]])", RecordKind::Player);
    EXPECT_EQ(f, parse(R"({"id":7})"));  // "x" text, "y" null, "w" number, "aa" bool, "sm" list
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("5 value(s)"), std::string::npos) << lines[0];
    // A number past the float range is not a float.
    EXPECT_EQ(decode(R"(["1", 7, 1e39, 2])", RecordKind::Player), parse(R"({"id":7,"y":2})"));
}

// ---- numbers and ids

TEST_F(CompactRecordTest, NumbersKeepSevenSignificantDigits) {
    struct Case {
        const char* value;
        double want;
    };
    // Values pass through a 32-bit float and are then rounded to seven digits. 16777217 shows both
    // steps: the nearest float is 16777216, which rounds to 16777220. 9999999 has just seven
    // digits and stays as it is.
    const Case cases[] = {
        {"12345678", 12345680},   {"9999999", 9999999}, {"16777217", 16777220},
        {"-12345678", -12345680}, {"10.5", 10.5},       {"0.1", 0.1},
        {"123.456789", 123.4568}, {"1.00000005", 1},    {"-0.0", 0},
        {"3.4e38", 3.4e38},       {"1e-7", 1e-7},       {"33.333333333", 33.33333},
    };
    for (const Case& c : cases) {
        Json f = decode(std::string(R"(["1", 1, )") + c.value + ", 0]", RecordKind::Player);
        // Reading a missing key with [] would add it to the object, so its presence is checked
        // first.
        ASSERT_TRUE(f.contains("x")) << c.value;
        EXPECT_DOUBLE_EQ(f["x"].get<double>(), c.want) << c.value;
    }
    Json big = decode(R"(["1", 1, 12345678, 0])", RecordKind::Player);
    // A whole result is stored as an integer, so it is written out as 12345680 without a decimal
    // point or exponent.
    EXPECT_TRUE(big["x"].is_number_integer());
    EXPECT_EQ(dumpJson(big["x"]), "12345680");
    EXPECT_EQ(getFloat(decode(R"(["1", 1, 0.1, 0])", RecordKind::Player), "x"), 0.1f);
}

TEST_F(CompactRecordTest, IdsAreExactAndFractionsTruncated) {
    // Ids must not take the float path of other numbers. 16777217 is 2^24 + 1, the first whole
    // number a float cannot hold, 4294967297 is past 32 bits, and 9007199254740993 is 2^53 + 1,
    // which even a double would change.
    const int64_t ids[] = {9999999,  10000000,   12345678,         16777216,
                           16777217, 4294967297, 9007199254740993, -5};
    for (int64_t id : ids) {
        const std::string n = std::to_string(id);
        // Mask "20003" puts the same number into id and clan, the second key of the fifth triple.
        // Below, "2002" does so for an object's id and o, so both keys of each kind are checked
        // for exactness.
        auto p = decodeRecord(parse(R"(["20003", )" + n + ", " + n + "]"), RecordKind::Player);
        ASSERT_TRUE(p) << id;
        EXPECT_EQ(p->id, id);
        EXPECT_EQ(p->exactId(PlayerKey::id), id);
        EXPECT_EQ(p->exactId(PlayerKey::clan), id);
        auto o = decodeRecord(parse(R"(["2002", )" + n + ", " + n + "]"), RecordKind::Object);
        ASSERT_TRUE(o) << id;
        EXPECT_EQ(o->id, id);
        EXPECT_EQ(o->exactId(ObjectKey::o), id);
    }
    // A fraction is truncated toward zero, as ids are; 1e30 fits no 64-bit id.
    EXPECT_EQ(decodeRecord(parse(R"(["2", 17.0])"), RecordKind::Player)->id, 17);
    EXPECT_EQ(decodeRecord(parse(R"(["2", 17.5])"), RecordKind::Player)->id, 17);
    EXPECT_EQ(decodeRecord(parse(R"(["2", -3.7])"), RecordKind::Player)->id, -3);
    DecodeError error = DecodeError::None;
    // A number that fits no id counts as if it were absent, so the record is rejected for lack of
    // an id rather than for its value.
    EXPECT_FALSE(decodeRecord(parse(R"(["2", 1e30])"), RecordKind::Player, &error));
    EXPECT_EQ(error, DecodeError::NoId);
    EXPECT_EQ(
        decodeRecord(parse(R"(["20003", 3, 0.5])"), RecordKind::Player)->exactId(PlayerKey::clan),
        0);
}

// ---- containers

TEST_F(CompactRecordTest, ObjectContainerReadsValuesInMemberOrder) {
    Json list = decode(R"(["1", 17, 3.5, -2])", RecordKind::Player);
    // The member names mean nothing: the first member is the mask and the rest are values in the
    // order written. The names are not alphabetical on purpose, since a Json type that sorted its
    // keys would put 17 where the mask belongs.
    Json object = decode(R"({"z": "1", "a": 17, "m": 3.5, "b": -2})", RecordKind::Player);
    EXPECT_EQ(object, list);
    EXPECT_EQ(keysOf(object), (std::vector<std::string>{"id", "x", "y"}));
}

TEST_F(CompactRecordTest, UdpDatagramTypeStandsAfterTheValues) {
    // "T" is the last member, so the reader sees it as a seventh value where the mask selects six,
    // and drops it as an extra. A sender that put it earlier would shift every value behind it.
    Json p = decode(R"({"0":"9125","1":17,"2":3.5,"3":-2,"4":"AK47","5":0,"6":1,"T":"p"})",
                    RecordKind::Player);
    EXPECT_EQ(p["a2"], 1);
    EXPECT_EQ(p["aa"], 1);
    EXPECT_EQ(p.size(), 26u);  // six carried, 20 defaults they did not cover
    Json o =
        decode(R"({"m":"12","i":905,"x":10.5,"y":20,"t":"tree1","title":"o"})", RecordKind::Object);
    EXPECT_EQ(o, parse(R"({"id":905,"x":10.5,"y":20,"type":"tree1"})"));
}

// ---- undecodable records

TEST_F(CompactRecordTest, UndecodableRecordsSayWhy) {
    struct Case {
        const char* record;
        RecordKind kind;
        DecodeError want;
    };
    // A mask has to be text, so the number 1 is refused, not converted. A lone "9" is no empty
    // mask: it passes as a full record that selects nothing and then fails for want of an id. With
    // "3" the 17 goes to x, so the id is missing there too.
    const Case cases[] = {
        {"5", RecordKind::Player, DecodeError::NotAContainer},
        {R"("1")", RecordKind::Player, DecodeError::NotAContainer},
        {"[]", RecordKind::Player, DecodeError::MaskNotText},
        {"{}", RecordKind::Object, DecodeError::MaskNotText},
        {"[1, 17, 3, 4]", RecordKind::Player, DecodeError::MaskNotText},
        {R"(["", 17])", RecordKind::Player, DecodeError::EmptyMask},
        {R"(["9", 17])", RecordKind::Player, DecodeError::NoId},
        {R"(["91"])", RecordKind::Player, DecodeError::NoId},
        {R"(["3", 17])", RecordKind::Player, DecodeError::NoId},
        {R"(["12000001", 1, 2, 3, "t", "n", 4, "sts"])", RecordKind::Object,
         DecodeError::MaskBeyondKeys},
        {R"(["10000000001", 1, 2, 3, 4])", RecordKind::Player, DecodeError::MaskBeyondKeys},
        {R"([null, 17])", RecordKind::Player, DecodeError::MaskNotText},
    };
    for (const Case& c : cases) {
        lines.clear();
        log::resetLimits();  // one line per case, beyond the first few of the kind
        // Reset for every case, so an error left by the previous one cannot satisfy the check.
        DecodeError error = DecodeError::None;
        EXPECT_FALSE(decodeRecord(parse(c.record), c.kind, &error)) << c.record;
        EXPECT_EQ(error, c.want) << c.record;
        ASSERT_EQ(lines.size(), 1u) << c.record;
        EXPECT_NE(lines[0].find(decodeErrorText(c.want)), std::string::npos) << lines[0];
    }
}

// A server echoing the access key back in a bad record, the key anywhere near where the line's
// preview is cut: no part of it is left in the line, from the tree or from the datagram text.
TEST_F(CompactRecordTest, TheLogLineOfABadRecordNeverHoldsPartOfTheKey) {
    const std::string key = "0123456789ABCDEF0123456789ABCDEF";
    // The secret is registered with the logger, not with this fixture, and has to be cleared at
    // the end so that it does not affect the lines of later tests.
    log::addSecret(key);
    auto leaks = [&](const std::string& line) {
        // Any six characters of the key in a row count as a leak, so a key cut off by the end of
        // the preview is found too. The 32 characters give 27 such pieces.
        for (size_t i = 0; i + 6 <= key.size(); ++i)
            if (line.find(key.substr(i, 6)) != std::string::npos) return true;
        return false;
    };
    std::vector<size_t> offsets;
    for (size_t around : {size_t{160}, log::kMaxLineBytes, log::kPreviewBytes})
        // The line's own words stand before the preview: the window covers them too.
        for (size_t at = around - 100; at <= around + 10; ++at) offsets.push_back(at);
    // The text opens with six characters, the bracket, the empty mask, the comma, the space and a
    // quote. With at - 6 filler characters the key thus starts exactly at `at`. Offsets below 6
    // would underflow the filler's length.
    for (size_t at : offsets) {
        // The empty mask fails; the text before the key fills the preview up to `at`.
        const std::string text = R"(["", ")" + std::string(at - 6, 'x') + key + "\"]";
        // Both entry points are tried with the same record: the first is given the parsed tree,
        // the second the raw text.
        for (int path = 0; path < 2; ++path) {
            lines.clear();
            log::resetLimits();
            if (path == 0) {
                decodeRecord(parse(text), RecordKind::Player);
            } else {
                decodeRecordText(text, RecordKind::Player);
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_FALSE(leaks(lines[0])) << "key at " << at << (path ? " (text)" : " (tree)");
        }
    }
    log::clearSecrets();
}

TEST_F(CompactRecordTest, FullPlayerWithOnlyIdAndDefaults) {
    auto r = decodeRecord(parse(R"(["91", 3, 1, 2])"), RecordKind::Player);
    ASSERT_TRUE(r);
    // id, x and y have no defaults, so nothing overlaps and the sizes simply add up to 25.
    EXPECT_EQ(r->toJson().size(), 3u + 22u);
}

// ---- list envelopes

TEST_F(CompactRecordTest, ListGoesOnAfterAnUndecodableRecord) {
    // The first and last entries decode, giving ids 1 and 4. The three between them fail in
    // different ways: an empty mask, a number instead of a container, and a mask that selects no
    // id. The last one shows that objects and arrays may be mixed in one list.
    Json body = parse(R"({"l": [["1", 1, 0, 0], ["", 2], 7, ["9"], {"a":"2","b":4}]})");
    std::vector<int64_t> applied;
    ListDecodeResult r = decodeRecordList(body, RecordKind::Player,
                                          [&](DecodedRecord&& rec) { applied.push_back(rec.id); });
    EXPECT_TRUE(r.hadList);
    EXPECT_EQ(r.decoded, 2u);
    EXPECT_EQ(r.rejected, 3u);
    EXPECT_EQ(applied, (std::vector<int64_t>{1, 4}));
}

TEST_F(CompactRecordTest, BodyWithoutListChangesNothing) {
    // An object is accepted as a single record but not as the list itself, so "l" holding an
    // object counts as no list, even with a good record inside.
    for (const char* body : {"null", "{}", R"({"l": 5})", R"({"l": {"a": ["1",1,2,3]}})", "[1]"}) {
        int calls = 0;
        ListDecodeResult r =
            decodeRecordList(parse(body), RecordKind::Object, [&](DecodedRecord&&) { ++calls; });
        EXPECT_FALSE(r.hadList) << body;
        EXPECT_EQ(calls, 0) << body;
    }
}

}  // namespace
}  // namespace rot::world
