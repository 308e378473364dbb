// An object's type name as the records gave it, with the kind its per-type steps dispatch on
// worked out once per change: those steps run for every object at every record and fixed step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

namespace rot::world {

// The types some step of a world object treats apart, by name; every other type is Other.
enum class TypeKind : uint8_t {
    Other,
    Dog,
    Dog2,
    Floppa,
    chick,
    bat1,
    bat2,
    zombie,
    Fathammer,
    Bloodsucker,
    darkz,
    spirit,
    Wolf,
    Ddog,
    Bear,
    dr1,
    dr2,
    dr1i,
    dr2i,
    cDmg,
    hb,
    flag,
    upgen,
    to,
    turret,
    icehole,
    pond,
    h_g,
    h_gg,
    h_gp,
    tobj,
};

// The kind of the type `name` (Other for every name not listed above).
TypeKind typeKindOf(std::string_view name);

inline bool kindAmong(TypeKind kind, std::initializer_list<TypeKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

class ObjectType {
  public:
    ObjectType() = default;
    ObjectType& operator=(std::string_view name) {
        name_.assign(name);
        kind_ = typeKindOf(name_);
        return *this;
    }

    const std::string& name() const { return name_; }
    operator std::string_view() const { return name_; }
    TypeKind kind() const { return kind_; }

    friend bool operator==(const ObjectType& a, std::string_view b) { return a.name_ == b; }

  private:
    std::string name_;
    TypeKind kind_ = TypeKind::Other;
};

std::ostream& operator<<(std::ostream& out, const ObjectType& type);

}  // namespace rot::world
