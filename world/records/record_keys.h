// The two key lists of compact records and the defaults of a full player record.
//
// A compact record names its keys by position in one of these lists, read in triples: digit k of
// the record mask (from 1) speaks for keys 3k-2, 3k-1 and 3k. The lists are fixed: `strStruct`
// and `strStructObj` below, split once into the key tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace rot::world {

// Which key list a compact record is read with.
enum class RecordKind : uint8_t { Player, Object };

// How a key takes its value.
//
// Number keys pass through a 32-bit float written with seven significant digits. Id keys ("id" in
// both lists, "clan" of players and "o" of objects) are compared with the player's own ids, so they
// are read as exact 64-bit integers instead. Text keys take the text unchanged.
enum class ValueKind : uint8_t { Number, Id, Text };

struct RecordKey {
    std::string_view name;
    ValueKind kind;
};

// The player key list as comma-separated text (30 keys, ten full triples).
inline constexpr std::string_view strStruct =
    "id,x,y,w,aa,sm,a1,a2,a3,sk,msg,name,ct,clan,aw,r,s1,s2,s3,team,lW,st,em,c,iR,isHp,isS,hp,h,ap";

// The object key list as comma-separated text (22 keys; the eighth triple holds "sts" alone).
inline constexpr std::string_view strStructObj =
    "id,x,y,type,name,an,hp,h,r,o,L,tL,rad,tit,value,a,s,v,wi,he,ar,sts";

// The player keys in list order: a typed record's key names.
enum class PlayerKey : uint8_t {
    id,
    x,
    y,
    w,
    aa,
    sm,
    a1,
    a2,
    a3,
    sk,
    msg,
    name,
    ct,
    clan,
    aw,
    r,
    s1,
    s2,
    s3,
    team,
    lW,
    st,
    em,
    c,
    iR,
    isHp,
    isS,
    hp,
    h,
    ap,
};
// The object keys in list order.
enum class ObjectKey : uint8_t {
    id,
    x,
    y,
    type,
    name,
    an,
    hp,
    h,
    r,
    o,
    L,
    tL,
    rad,
    tit,
    value,
    a,
    s,
    v,
    wi,
    he,
    ar,
    sts,
};

// The most keys a list has.
inline constexpr std::size_t kMaxRecordKeys = 30;
// The most keys of one value kind in a list (the number keys of players).
inline constexpr std::size_t kMaxKeysOfAKind = 22;

// The keys of a list, in list order (`strStructArr`, `strStructObjArr`).
std::span<const RecordKey> recordKeys(RecordKind kind);

// Where key `index` of a list keeps its value among the keys of its own value kind.
uint8_t recordKeySlot(RecordKind kind, std::size_t index);

// The position of `name` in the list of `kind` (from 0), or -1 when the list has no such key.
int recordKeyIndex(RecordKind kind, std::string_view name);

// A key that a full player record gains when it does not carry it.
struct PlayerDefault {
    uint8_t keyIndex;  // position in the player list
    int value;         // the number, for number keys
    bool text;         // true: the default is the empty text
};

// The defaults of a full player record (mask with a leading 9), in player-list order:
// "" for "msg", "name", "ct", "team", "isHp"; 1 for "aa" and "lW"; -1 for "clan"; 0 for "sm",
// "a1".."a3", "aw", "s1".."s3", "st", "em", "c", "iR", "isS", "ap". "id", "x", "y", "w", "sk", "r",
// "hp" and "h" have none. Object records have no defaults.
std::span<const PlayerDefault> playerDefaults();

}  // namespace rot::world
