#include "world/records/record_keys.h"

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

}  // namespace

std::span<const RecordKey> recordKeys(RecordKind kind) {
    if (kind == RecordKind::Player) return kPlayerKeys;
    return kObjectKeys;
}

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
