/*
 * Keeps both key lists as compile-time tables of name and value kind, with the defaults that go
 * with the player list. Static assertions compare the tables with the comma-separated lists and
 * the key enums, so most mismatches stop the build. From the tables a slot number is derived for
 * each key, counted within its value kind. The lookups at the end only read this constant data, so
 * they need no set-up and their spans stay valid for the whole program.
 */
#include "world/records/record_keys.h"

#include <algorithm>
#include <array>

namespace rot::world {
namespace {

constexpr ValueKind N = ValueKind::Number;
constexpr ValueKind I = ValueKind::Id;
constexpr ValueKind T = ValueKind::Text;

constexpr std::array<RecordKey, 30> kPlayerKeys{{
    {"id", I}, {"x", N},    {"y", N},   {"w", T},    {"aa", N}, {"sm", N},   {"a1", N}, {"a2", N},
    {"a3", N}, {"sk", N},   {"msg", T}, {"name", T}, {"ct", T}, {"clan", I}, {"aw", N}, {"r", N},
    {"s1", N}, {"s2", N},   {"s3", N},  {"team", T}, {"lW", N}, {"st", N},   {"em", N}, {"c", N},
    {"iR", N}, {"isHp", T}, {"isS", N}, {"hp", N},   {"h", N},  {"ap", N},
}};

constexpr std::array<RecordKey, 22> kObjectKeys{{
    {"id", I}, {"x", N}, {"y", N},  {"type", T}, {"name", T}, {"an", N},  {"hp", N},    {"h", N},
    {"r", N},  {"o", I}, {"L", T},  {"tL", N},   {"rad", N},  {"tit", T}, {"value", T}, {"a", N},
    {"s", N},  {"v", T}, {"wi", N}, {"he", N},   {"ar", N},   {"sts", T},
}};

// Indices into kPlayerKeys.
constexpr std::array<PlayerDefault, 22> kPlayerDefaults{{
    {4, 1, false},    // aa
    {5, 0, false},    // sm
    {6, 0, false},    // a1
    {7, 0, false},    // a2
    {8, 0, false},    // a3
    {10, 0, true},    // msg
    {11, 0, true},    // name
    {12, 0, true},    // ct
    {13, -1, false},  // clan
    {14, 0, false},   // aw
    {16, 0, false},   // s1
    {17, 0, false},   // s2
    {18, 0, false},   // s3
    {19, 0, true},    // team
    {20, 1, false},   // lW
    {21, 0, false},   // st
    {22, 0, false},   // em
    {23, 0, false},   // c
    {24, 0, false},   // iR
    {25, 0, true},    // isHp
    {26, 0, false},   // isS
    {29, 0, false},   // ap
}};

// The tables are `strStruct` and `strStructObj` split at ",".
template <std::size_t K>
constexpr bool sameAsList(const std::array<RecordKey, K>& keys, std::string_view list) {
    // `at` walks the list text as the names are matched. For "id,x" it goes from 0 to 2 after
    // "id", to 3 past the comma, and to 4 after "x". A comma is required between names but not
    // after the last one.
    std::size_t at = 0;
    for (std::size_t i = 0; i < K; ++i) {
        const std::string_view name = keys[i].name;
        if (list.substr(at, name.size()) != name) return false;
        at += name.size();
        if (i + 1 < K) {
            if (at >= list.size() || list[at] != ',') return false;
            ++at;
        }
    }
    // Text left over after the last key also counts as a mismatch.
    return at == list.size();
}
static_assert(sameAsList(kPlayerKeys, strStruct));
static_assert(sameAsList(kObjectKeys, strStructObj));

// Each key's position among the keys of its value kind.
template <std::size_t K>
constexpr std::array<uint8_t, K> slotsOf(const std::array<RecordKey, K>& keys) {
    // One counter per value kind, indexed by the enum's number, so ValueKind must keep its three
    // values from 0 to 2. For players "id" gets id slot 0 and "clan" id slot 1, while "x", "y" and
    // "aa" get number slots 0, 1 and 2.
    std::array<uint8_t, K> slots{};
    uint8_t count[3] = {0, 0, 0};
    for (std::size_t i = 0; i < K; ++i) slots[i] = count[static_cast<int>(keys[i].kind)]++;
    return slots;
}
constexpr auto kPlayerSlots = slotsOf(kPlayerKeys);
constexpr auto kObjectSlots = slotsOf(kObjectKeys);

template <std::size_t K>
constexpr std::size_t mostOfAKind(const std::array<RecordKey, K>& keys) {
    std::size_t count[3] = {0, 0, 0};
    for (const RecordKey& k : keys) ++count[static_cast<int>(k.kind)];
    return std::max({count[0], count[1], count[2]});
}
static_assert(kPlayerKeys.size() <= kMaxRecordKeys && kObjectKeys.size() <= kMaxRecordKeys);
static_assert(mostOfAKind(kPlayerKeys) <= kMaxKeysOfAKind);
static_assert(mostOfAKind(kObjectKeys) <= kMaxKeysOfAKind);
// Ties the last enum member to the last table entry, so a key added to only one of them fails to
// build. The order in between has to be kept in step by hand.
static_assert(kPlayerKeys[static_cast<std::size_t>(PlayerKey::ap)].name == "ap");
static_assert(kObjectKeys[static_cast<std::size_t>(ObjectKey::sts)].name == "sts");

}  // namespace

// `index` is not checked here; it must be below the size of the list of `kind`.
uint8_t recordKeySlot(RecordKind kind, std::size_t index) {
    return kind == RecordKind::Player ? kPlayerSlots[index] : kObjectSlots[index];
}

std::span<const RecordKey> recordKeys(RecordKind kind) {
    if (kind == RecordKind::Player) return kPlayerKeys;
    return kObjectKeys;
}

// Names are compared exactly, including case, by a linear search through the list.
int recordKeyIndex(RecordKind kind, std::string_view name) {
    auto keys = recordKeys(kind);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::span<const PlayerDefault> playerDefaults() {
    return kPlayerDefaults;
}

}  // namespace rot::world
