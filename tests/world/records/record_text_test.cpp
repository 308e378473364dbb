// The text path of the codec must agree with parse-then-decode, and the fast seven-digit rounding
// with the seven-digit text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "world/records/compact_record.h"
#include "world/records/record_scan.h"

namespace rot::world {
namespace {

// Most of these tests compare two routes to one answer, so their tables list inputs without
// expected results. The rounding test sends fixed and random floats through expectSameAsText,
// which checks sevenDigitValue against the number read back by viaText. The decoding tests run
// each text through the text decoder and through parseJson plus the tree decoder, first into new
// records and then into two records kept alive over a whole table. The scanner test alone spells
// out its results, including inputs the scanner must refuse.
double viaText(float x) {
    const std::string text = formatFloatG7(x);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

void expectSameAsText(float x) {
    // Comparing bit patterns makes 0.0 and -0.0 differ, which a plain == on doubles would let
    // pass.
    const double got = sevenDigitValue(x);
    const double want = viaText(x);
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want))
        << formatFloatShortest(x) << " -> " << formatDouble(got) << " want " << formatDouble(want);
}

TEST(SevenDigitValue, AgreesWithTheSevenDigitText) {
    // The literals sit at edges of float and of seven digits. 9999999.5f lies halfway between two
    // floats and is stored as 10000000, 16777217.0f is stored as 16777216, and 1234567.5f is held
    // exactly, so its seventh digit is a true tie. 1e-45f is a subnormal.
    const float cases[] = {12345678.0f, 9999999.0f,  9999999.5f, 16777217.0f, 1234567.5f,
                           0.9999997f,  0.99999995f, 1.0000001f, 0.1f,        120.53f,
                           -80.25f,     1e-7f,       3.4e38f,    -1e-38f,     1e-45f,
                           999999.94f,  9999995.0f,  1e7f,       0.125f,      33.333332f};
    for (float x : cases) expectSameAsText(x);
    // The seed is fixed, so a failing value turns up again on the next run.
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        // Random bits reach both signs, every exponent and the subnormals, which a uniform range
        // of values would hardly touch.
        float x = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // An exponent of all ones is infinity or NaN. Such a draw skips the whole round, including
        // the two values below.
        if (!std::isfinite(x)) continue;
        expectSameAsText(x);
        // Game-sized values: positions and hit points with few decimals.
        const float game = static_cast<float>(static_cast<int32_t>(rng() % 2000000) - 1000000) /
                           static_cast<float>(1u << (rng() % 8));
        // The numerator runs from -1000000 to 999999 and the divisor is a power of two from 1 to
        // 128, so the division is exact and adds no rounding of its own.
        expectSameAsText(game);
        expectSameAsText(static_cast<float>(rng() % 100000000) / 100.0f);
        // Without this stop, a broken rounding could report up to 600000 failures.
        if (::testing::Test::HasFailure()) break;
    }
}

// The tree route fails in two places, parsing and decoding, while the text route reports one
// error. A failed parse is therefore turned into NotJson before the errors are compared.
void expectSameDecoding(std::string_view text, RecordKind kind) {
    DecodeError fromText = DecodeError::None, fromTree = DecodeError::None;
    auto a = decodeRecordText(text, kind, &fromText);
    auto json = parseJson(text);
    auto b = json ? decodeRecord(*json, kind, &fromTree) : std::nullopt;
    if (!json) fromTree = DecodeError::NotJson;
    EXPECT_EQ(fromText, fromTree) << text;
    // A fatal failure returns from this helper only, so the caller goes on to its next text. It
    // also keeps the code below from reading an empty optional.
    ASSERT_EQ(a.has_value(), b.has_value()) << text;
    if (!a) return;
    EXPECT_EQ(dumpJson(a->toJson()), dumpJson(b->toJson())) << text;
    EXPECT_EQ(a->id, b->id) << text;
    EXPECT_EQ(a->keys, b->keys) << text;
    EXPECT_EQ(a->full, b->full) << text;
    // The values themselves, bit for bit.
    for (std::size_t k = 0; k < recordKeys(kind).size(); ++k) {
        const auto na = a->sevenDigitAt(k), nb = b->sevenDigitAt(k);
        ASSERT_EQ(na.has_value(), nb.has_value()) << text << " " << k;
        if (na) {
            EXPECT_EQ(std::bit_cast<uint64_t>(*na), std::bit_cast<uint64_t>(*nb)) << text;
        }
        EXPECT_EQ(a->idAt(k), b->idAt(k)) << text << " " << k;
        const std::string* ta = a->textAt(k);
        const std::string* tb = b->textAt(k);
        // Presence is compared before content, since a key without text gives a null pointer on
        // either side.
        ASSERT_EQ(ta == nullptr, tb == nullptr) << text << " " << k;
        if (ta) {
            EXPECT_EQ(*ta, *tb) << text;
        }
    }
}

TEST(DecodeRecordText, AgreesWithParseThenDecode) {
    log::setStderr(false);
    // Malformed texts, integer limits such as 18446744073709551615 and its successor, broken UTF-8
    // and repeated names stand beside ordinary records. No entry says whether it should decode; a
    // new one only has to get the same answer from both routes.
    const char* players[] = {
        R"(["9125", 17, 3.5, -2, "AK47", 0, 1])",
        R"({"0":"1000000001","1":10007919,"2":121.75,"3":-79.75,"4":91.5,"5":100,"6":0,"T":"p"})",
        R"(  [ "1" , 12345678 , 0.1 , -0 ]  )",
        R"(["20003", 16777217, 9223372036854775807])",
        R"(["20003", 18446744073709551615, 18446744073709551616])",
        R"(["2", -9223372036854775809])",
        R"(["1", 1, 1e400, 2])",
        R"(["1", 1, 1e-400, 2])",
        R"(["1", 1, 1E5, 2.5e-3])",
        R"(["1", 1, 01, 2])",
        R"(["1", 1, 2, 3] x)",
        R"(["1", 1, 2, 3],)",
        R"(["1", 1, 2,])",
        R"(["1" 1])",
        R"(["0001", 5, "Игрок", "a\"b"])",
        R"(["0001", 5, "\u0418", "tab\there"])",
        "[\"0001\", 5, \"\xff\xfe\", \"x\"]",
        "[\"0001\", 5, \"\xed\xa0\x80\", \"x\"]",
        "[\"0001\", 5, \"\xf0\x9f\x98\x80\", \"\xc3\xa9\"]",
        "[\"0001\", 5, \"a\x01\", \"x\"]",
        R"(["11", 5, [1], {"a":1}, true, false, null])",
        R"({"a":"1","a":2,"b":3})",
        R"({"a":"1","b":2,"c":3,"d":4})",
        // Names alike in length and ends, a repeat among many.
        R"({"0":"1","1":5,"2":1,"3":2,"10":3,"20":4,"01":5,"T":"p"})",
        R"({"0":"1","1":5,"2":1,"3":2,"4":3,"5":4,"6":5,"7":6,"8":7,"9":8,"10":9,"2":0})",
        R"({"":"1","1":5,"":7})",
        R"({"a" "1"})",
        R"([])",
        R"({})",
        R"("1")",
        R"(17)",
        R"()",
        R"([)",
        R"(["9"])",
        R"(["", 1])",
        R"(["10000000002", 1, 2, 3, 4])",
        R"(["1", 1, -1.5e, 2])",
        R"(["1", 1, -, 2])",
        R"(["1", 1, .5, 2])",
        R"(["1", 1, tru, 2])",
        R"([5, 1])",
    };
    for (const char* t : players) expectSameDecoding(t, RecordKind::Player);
    const char* objects[] = {
        R"(["12", 905, 10.5, 20, "tree1"])",
        R"({"m":"12","i":905,"x":10.5,"y":20,"t":"tree1","title":"o"})",
        R"(["20000002", 4, "burn"])",
        R"(["00000001", 4])",
        R"(["2002", 99999999999, 99999999999.5])",
    };
    for (const char* t : objects) expectSameDecoding(t, RecordKind::Object);
    log::setStderr(true);
}

// A record reused for the next decode carries nothing of the one before: every text of the
// table decoded into one record in turn reads as decoded into a fresh one, in both paths.
TEST(DecodeRecordText, AReusedRecordCarriesNothingOver) {
    log::setStderr(false);
    // Order matters here: the fifteen-element record comes first and shorter ones follow, so a
    // field left uncleared would show up in a later dump.
    const char* texts[] = {
        R"(["91111111111", 7, 1.5, 2.5, "AK47", 1, 0, 12, 3, 4, 5, "hi", "Name", "RU", 77])",
        R"(["1", 8, 3, 4])",
        R"({"0":"1000000001","1":9,"2":5.5,"3":6,"4":91.5,"5":100,"6":0,"T":"p"})",
        R"(["4", 7])",
        R"(["9", 1])",
        R"(["0001", 5, "Игрок", "a"])",
        R"(["1", 10, 1, 2])",
    };
    DecodedRecord reusedText(RecordKind::Player), reusedTree(RecordKind::Player);
    for (const char* text : texts) {
        const auto fresh = decodeRecordText(text, RecordKind::Player);
        const bool viaText = decodeRecordTextInto(text, RecordKind::Player, reusedText);
        // The parse result is dereferenced unchecked, so every text in this table must be
        // well-formed JSON.
        const bool viaTree = decodeRecordInto(*parseJson(text), RecordKind::Player, reusedTree);
        ASSERT_EQ(viaText, fresh.has_value()) << text;
        ASSERT_EQ(viaTree, fresh.has_value()) << text;
        // A rejected text has nothing to compare, but the same two records go on to the next text,
        // which must still decode as if they were new.
        if (!fresh) continue;
        EXPECT_EQ(dumpJson(reusedText.toJson()), dumpJson(fresh->toJson())) << text;
        EXPECT_EQ(dumpJson(reusedTree.toJson()), dumpJson(fresh->toJson())) << text;
        EXPECT_EQ(reusedText.full, fresh->full) << text;
    }
    log::setStderr(true);
}

TEST(ScanFlatRecord, ReadsTheCommonShapeOnly) {
    ScannedRecord r;
    ASSERT_TRUE(scanFlatRecord(R"(["1", -3, 4, 2.5, true, "x"])", r));
    // The count is fatal because the lines below index the elements.
    ASSERT_EQ(r.count, 6u);
    EXPECT_EQ(r.elements[0].text(), "1");
    EXPECT_EQ(r.elements[1].type, RecordElement::Type::Int);
    // The sign picks the integer type: -3 is Int and is read from i, while 4 is UInt.
    EXPECT_EQ(r.elements[1].i, -3);
    EXPECT_EQ(r.elements[2].type, RecordElement::Type::UInt);
    EXPECT_EQ(r.elements[3].type, RecordElement::Type::Float);
    EXPECT_EQ(r.elements[4].type, RecordElement::Type::Other);
    // Refused: left to the general parser.
    for (const char* t : {R"(["a\n"])", R"([[1]])", R"({"a":1,"a":2})", R"([1e400])", "[1] 2"}) {
        EXPECT_FALSE(scanFlatRecord(t, r)) << t;
    }
    // One string and seventy numbers make 71 elements, more than the scanner accepts, though the
    // text is valid JSON.
    std::string many = "[\"1\"";
    for (int i = 0; i < 70; ++i) many += ",1";
    many += "]";
    EXPECT_FALSE(scanFlatRecord(many, r));
    auto decoded = decodeRecordText(many, RecordKind::Player);  // still decoded, by the tree
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->id, 1);
}

}  // namespace
}  // namespace rot::world
