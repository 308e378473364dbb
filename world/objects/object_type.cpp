/*
 * Turns a type name into the kind that per-type steps branch on, through a fixed table searched
 * front to back. Assigning a name to an ObjectType runs this search, so later kind checks compare
 * enum values instead of strings.
 */
#include "world/objects/object_type.h"

#include <array>
#include <ostream>
#include <utility>

namespace rot::world {

namespace {

using Named = std::pair<std::string_view, TypeKind>;
// A kind without a row here is never returned by typeKindOf; its name falls back to Other.
constexpr std::array kNamed{
    Named{"Dog", TypeKind::Dog},
    Named{"Dog2", TypeKind::Dog2},
    Named{"Floppa", TypeKind::Floppa},
    Named{"chick", TypeKind::chick},
    Named{"bat1", TypeKind::bat1},
    Named{"bat2", TypeKind::bat2},
    Named{"zombie", TypeKind::zombie},
    Named{"Fathammer", TypeKind::Fathammer},
    Named{"Bloodsucker", TypeKind::Bloodsucker},
    Named{"darkz", TypeKind::darkz},
    Named{"spirit", TypeKind::spirit},
    Named{"Wolf", TypeKind::Wolf},
    Named{"Ddog", TypeKind::Ddog},
    Named{"Bear", TypeKind::Bear},
    Named{"dr1", TypeKind::dr1},
    Named{"dr2", TypeKind::dr2},
    Named{"dr1i", TypeKind::dr1i},
    Named{"dr2i", TypeKind::dr2i},
    Named{"cDmg", TypeKind::cDmg},
    Named{"hb", TypeKind::hb},
    Named{"flag", TypeKind::flag},
    Named{"upgen", TypeKind::upgen},
    Named{"to", TypeKind::to},
    Named{"turret", TypeKind::turret},
    Named{"icehole", TypeKind::icehole},
    Named{"pond", TypeKind::pond},
    Named{"h_g", TypeKind::h_g},
    Named{"h_gg", TypeKind::h_gg},
    Named{"h_gp", TypeKind::h_gp},
    Named{"tobj", TypeKind::tobj},
};

}  // namespace

// The match is exact and case-sensitive: "Wolf" gives Wolf, while "wolf" or an empty name gives
// Other.
TypeKind typeKindOf(std::string_view name) {
    for (const auto& [n, kind] : kNamed)
        if (n == name) return kind;
    return TypeKind::Other;
}

std::ostream& operator<<(std::ostream& out, const ObjectType& type) {
    return out << type.name();
}

}  // namespace rot::world
