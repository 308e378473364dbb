/*
 * Checks how numbers are narrowed, how typed readers fetch members and elements, and how JSON text
 * is parsed, printed, previewed and released. A typical case goes from text through parseJson to a
 * reader, where std::nullopt or a null pointer means no usable value. Extreme numbers go through
 * several readers side by side, because their answers differ on purpose. Nesting depth gets its
 * own cases, since recursive work on a tree goes as deep as the tree does.
 */
#include "platform/base/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rot {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One input with its result at both widths. 2147483648.0 saturates to INT32_MAX in out32 but stays
// exact in out64.
struct TruncCase {
    double in;
    int32_t out32;
    int64_t out64;
};

TEST(JsonNumbers, TruncationSaturatesAndNeverOverflows) {
    // -2147483648.9 loses its fraction and lands exactly on INT32_MIN, while 9.3e18 is just past
    // the int64 maximum of about 9.22e18 and saturates. NaN has no nearest integer and gives 0.
    const TruncCase cases[] = {
        {0.5, 0, 0},
        {-0.5, 0, 0},
        {1.9, 1, 1},
        {-1.9, -1, -1},
        {2147483647.0, INT32_MAX, 2147483647LL},
        {2147483648.0, INT32_MAX, 2147483648LL},
        {-2147483648.0, INT32_MIN, -2147483648LL},
        {-2147483648.9, INT32_MIN, -2147483648LL},
        {-2147483649.0, INT32_MIN, -2147483649LL},
        {1e40, INT32_MAX, INT64_MAX},
        {-1e40, INT32_MIN, INT64_MIN},
        {9.3e18, INT32_MAX, INT64_MAX},
        {kNaN, 0, 0},
        {static_cast<double>(kInf), INT32_MAX, INT64_MAX},
        {-static_cast<double>(kInf), INT32_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncToInt32(c.in), c.out32) << c.in;
        EXPECT_EQ(truncToInt64(c.in), c.out64) << c.in;
    }
}

TEST(JsonNumbers, ToFloat32RoundsAndOverflowsToInfinity) {
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
    // even one.
    EXPECT_EQ(toFloat32(16777217.0), 16777216.0f);
    EXPECT_EQ(toFloat32(0.1), 0.1f);
    EXPECT_EQ(toFloat32(1e40), kInf);
    EXPECT_EQ(toFloat32(-1e40), -kInf);
    EXPECT_EQ(toFloat32(1e300), kInf);
    // 3.4028235e38 is a hair above FLT_MAX as a double, yet rounds to it.
    EXPECT_EQ(toFloat32(3.4028235e38), std::numeric_limits<float>::max());
    EXPECT_EQ(toFloat32(-3.4028235e38), -std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(toFloat32(kNaN)));
    EXPECT_EQ(toFloat32(1e-50), 0.0f);
}

// Every reader on the same document, as a handler would meet it.
TEST(JsonReaders, NumbersFromMessageText) {
    auto doc = parseJson(R"({"half":0.5,"neg":-0.5,"big":16777217,"id":9999999,"huge":1e40,)"
                         R"("nhuge":-1e40,"over":2147483648,"under":-2147483649,"f":120.5,)"
                         R"("whole":25000000.0,"u":18446744073709551615,"s":"12","b":true,)"
                         R"("n":null})");
    ASSERT_TRUE(doc);
    const Json& o = *doc;
    struct Case {
        const char* key;
        std::optional<float> f;
        std::optional<int32_t> i;
        std::optional<int64_t> id;
    };
    // The readers part ways on large numbers. For "big", getInt gives 16777216, the float32 value,
    // while getId keeps 16777217. For "huge", getInt saturates but getId gives std::nullopt,
    // because a clamped id would be a different id.
    const Case cases[] = {
        {"half", 0.5f, 0, 0},
        {"neg", -0.5f, 0, 0},
        {"big", 16777216.0f, 16777216, 16777217},
        {"id", 9999999.0f, 9999999, 9999999},
        {"huge", kInf, INT32_MAX, std::nullopt},
        {"nhuge", -kInf, INT32_MIN, std::nullopt},
        {"over", 2147483648.0f, INT32_MAX, 2147483648LL},
        {"under", -2147483648.0f, INT32_MIN, -2147483649LL},
        {"f", 120.5f, 120, 120},
        {"whole", 25000000.0f, 25000000, 25000000},
        {"u", 18446744073709551615.0f, INT32_MAX, std::nullopt},
        // Not numbers.
        {"s", std::nullopt, std::nullopt, std::nullopt},
        {"b", std::nullopt, std::nullopt, std::nullopt},
        {"n", std::nullopt, std::nullopt, std::nullopt},
        {"absent", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getFloat(o, c.key), c.f) << c.key;
        EXPECT_EQ(getInt(o, c.key), c.i) << c.key;
        EXPECT_EQ(getId(o, c.key), c.id) << c.key;
    }
}

TEST(JsonReaders, WrongTypesAndNonObjects) {
    auto doc = parseJson(R"({"s":"text","b":false,"o":{"x":1},"a":[1,"two"],"n":null,"i":3})");
    ASSERT_TRUE(doc);
    const Json& o = *doc;
    EXPECT_EQ(getString(o, "s"), "text");
    EXPECT_EQ(getString(o, "i"), std::nullopt);
    EXPECT_EQ(getBool(o, "b"), false);
    EXPECT_EQ(getBool(o, "i"), std::nullopt);
    EXPECT_EQ(getBool(o, "s"), std::nullopt);
    // The next line dereferences this pointer, so a null must end the test here.
    ASSERT_NE(getObject(o, "o"), nullptr);
    EXPECT_EQ(getInt(*getObject(o, "o"), "x"), 1);
    EXPECT_EQ(getObject(o, "a"), nullptr);
    ASSERT_NE(getArray(o, "a"), nullptr);
    EXPECT_EQ(getArray(o, "o"), nullptr);
    // A member whose value is null still counts as present.
    EXPECT_TRUE(has(o, "n"));
    EXPECT_FALSE(has(o, "missing"));

    const Json& list = *getArray(o, "a");
    EXPECT_EQ(asInt(list[0]), 1);
    EXPECT_EQ(asFloat(list[0]), 1.0f);
    EXPECT_EQ(asInt(list[1]), std::nullopt);
    EXPECT_EQ(asString(list[1]), "two");

    // Readers on something that is not an object.
    for (const Json& notObject : {Json(nullptr), Json(5), Json("x"), Json::array({1, 2})}) {
        // Lookups report absence instead of throwing, even on the string whose text equals the
        // key.
        EXPECT_FALSE(has(notObject, "x"));
        EXPECT_EQ(getInt(notObject, "x"), std::nullopt);
        EXPECT_EQ(getString(notObject, "x"), std::nullopt);
        EXPECT_EQ(getObject(notObject, "x"), nullptr);
        EXPECT_EQ(getArray(notObject, "x"), nullptr);
    }
}

TEST(JsonText, ParseRefusesBadTextWithoutThrowing) {
    // These break the grammar, except the last: 1e400 is well formed but exceeds the double range,
    // and is refused rather than read as infinity.
    for (const char* bad :
         {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1}x", "\xff", "{\"a\":1e400}"}) {
        EXPECT_EQ(parseJson(bad), std::nullopt) << bad;
    }
    // A NUL byte is never JSON; the parser must not take it for the end of the text.
    for (std::string_view bad : {std::string_view("{\"a\":1}\0x", 9), std::string_view("[1]\0", 4),
                                 std::string_view("\0", 1), std::string_view("\"a\0\"", 4)}) {
        EXPECT_EQ(parseJson(bad), std::nullopt) << bad.size();
    }
    std::string deep(100000, '[');
    // A parser that recursed without a bound could exhaust the stack on 100000 open brackets. The
    // result is discarded; only a normal return counts.
    EXPECT_NO_THROW((void)parseJson(deep));
}

// A tree from parseJson may be copied and printed: the library does both recursively.
TEST(JsonText, NestingBeyondTheLimitIsRefusedAndSaysSo) {
    // Depth 2 with square brackets gives [[]]. With the object opener the innermost value is
    // missing, so that text is malformed as well as deep.
    auto nested = [](int depth, std::string_view open, std::string_view close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    JsonError why = JsonError::None;
    ASSERT_TRUE(parseJson(nested(kMaxJsonDepth, "[", "]"), &why));
    EXPECT_EQ(why, JsonError::None);
    // TooDeep is expected even for the object text, so the depth limit must be noticed before the
    // parser reaches its malformed centre. The last text puts the deep array inside a member of an
    // outer object.
    for (const std::string& deep :
         {nested(kMaxJsonDepth + 1, "[", "]"), nested(10000, "[", "]"),
          nested(10000, R"({"a":)", "}"), R"({"T":"p","0":)" + nested(10000, "[", "]") + "}"}) {
        EXPECT_EQ(parseJson(deep, &why), std::nullopt);
        EXPECT_EQ(why, JsonError::TooDeep);
    }
    // Brackets inside texts do not count.
    EXPECT_TRUE(parseJson("[\"" + std::string(10000, '[') + "\"]"));
    // why still holds TooDeep from the loop, so finding Syntax shows that this call wrote its own
    // reason.
    EXPECT_EQ(parseJson("{", &why), std::nullopt);
    EXPECT_EQ(why, JsonError::Syntax);
}

TEST(JsonText, PreviewIsCutWhileWrittenAndEqualsTheDumpWhenShort) {
    auto doc = parseJson(R"({"z":1,"a":[1,2.5,"q\"\\\n"],"m":{"y":true,"b":null}})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(previewJson(*doc, 1000), dumpJson(*doc));
    Json big = Json::object();
    big["s"] = std::string(10'000'000, 'x');
    const std::string cut = previewJson(big, 64);
    EXPECT_LE(cut.size(), 64u + 8);
    EXPECT_EQ(cut.substr(0, 6), R"({"s":")");
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // A tree deeper than any parsed one (built in code) is written to the limit, not beyond.
    Json deep = Json::array();
    // Each pass adds one array level, 301 in the end. Written in full that is 602 brackets, so a
    // preview under 600 must have left levels out.
    for (int i = 0; i < 300; ++i) deep = Json::array({deep});
    const std::string p = previewJson(deep, 100000);
    EXPECT_NE(p.find("[...]"), std::string::npos);
    EXPECT_LT(p.size(), 600u);
}

// Every id ("unit_id", "id", "o", "clan") is read by this one rule.
TEST(JsonIds, ExactTo64BitsAndFractionsTruncatedTowardZero) {
    auto doc = parseJson(R"({"a":[0, 42.9, 16777217, 9999999999, -3, 1e300, "12",)"
                         R"( 9223372036854775808, 18446744073709551616, -3.7, 17.5, true, null,)"
                         R"( 9223372036854775807, -9223372036854775808]})");
    ASSERT_TRUE(doc);
    // Matched with the parsed list by position. Fractions are dropped, so -3.7 gives -3.
    // 9223372036854775808 is INT64_MAX + 1 and gives no id, while both ends of the int64 range
    // survive exactly. The string "12" is not converted.
    const std::optional<int64_t> want[] = {0,
                                           42,
                                           16777217,
                                           9999999999LL,
                                           -3,
                                           std::nullopt,
                                           std::nullopt,
                                           std::nullopt,
                                           std::nullopt,
                                           -3,
                                           17,
                                           std::nullopt,
                                           std::nullopt,
                                           INT64_MAX,
                                           INT64_MIN};
    const Json& list = (*doc)["a"];
    // Keeps want[i] in bounds below, and catches a value added to only one of the two lists.
    ASSERT_EQ(list.size(), std::size(want));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(asId(list[i]), want[i]) << dumpJson(list[i]);
        EXPECT_EQ(getId(Json{{"id", list[i]}}, "id"), want[i]) << dumpJson(list[i]);
    }
}

TEST(JsonText, ReleaseEmptiesAnyTree) {
    auto doc = parseJson(R"({"a":[1,{"b":[[],{}]},"x"],"c":{"d":null}})");
    ASSERT_TRUE(doc);
    releaseJson(*doc);
    EXPECT_TRUE(doc->is_null());
    // A tree built in code may be deeper than any parsed one; below the limit the library
    // destroys it.
    Json deep = Json::array();
    // Without std::move each pass would copy everything nested so far.
    for (int i = 0; i < 20000; ++i) deep = Json::array({std::move(deep)});
    // Must leave deep null before it goes out of scope, or its destructor would still face some
    // 20000 levels.
    releaseJson(deep);
    EXPECT_TRUE(deep.is_null());
}

TEST(JsonText, DumpIsCompactOrderedAndKeepsUtf8) {
    auto doc = parseJson(R"({"z":1, "a" : [1, 2.5, "Привет"], "m":{"y":true,"b":null}})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(dumpJson(*doc), R"({"z":1,"a":[1,2.5,"Привет"],"m":{"y":true,"b":null}})");

    Json built;
    built["pos"] = Json::object();
    built["pos"]["x"] = 1.5;
    built["pos"]["y"] = 2;
    built["pos"]["r"] = 0;
    built["token"] = "a\"b\\c\n";
    EXPECT_EQ(dumpJson(built), R"({"pos":{"x":1.5,"y":2,"r":0},"token":"a\"b\\c\n"})");

    // 0xff cannot occur in UTF-8. It is printed as U+FFFD, the bytes EF BF BD, instead of making
    // the dump fail.
    Json bad = std::string("ok\xff");
    EXPECT_EQ(dumpJson(bad), "\"ok\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace rot
