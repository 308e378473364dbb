/*
 * Translates between layer names and numbers by scanning one constant table, and builds masks from
 * names on top of that lookup.
 */
#include "platform/physics/layers.h"

#include <array>
#include <string>

#include "platform/base/log.h"

namespace rot {
namespace {

struct NamedLayer {
    int index;
    std::string_view name;
};

// Each row carries its own number, so gaps are fine: layerName(3) matches no row and gives an
// empty name.
constexpr std::array kLayers = {
    NamedLayer{0, "Default"},
    NamedLayer{1, "TransparentFX"},
    NamedLayer{2, "Ignore Raycast"},
    NamedLayer{4, "Water"},
    NamedLayer{5, "UI"},
    NamedLayer{8, "Hidden"},
    NamedLayer{13, "Barrier"},
    NamedLayer{14, "Barrier2"},
    NamedLayer{15, "objCol"},
};

}  // namespace

int layerFromName(std::string_view name) {
    for (const NamedLayer& l : kLayers)
        if (l.name == name) return l.index;
    return -1;
}

std::string_view layerName(int layer) {
    for (const NamedLayer& l : kLayers)
        if (l.index == layer) return l.name;
    return {};
}

uint32_t layerMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = layerFromName(n);
        if (layer < 0) {
            log::warning("layerMask: no layer named \"" + std::string(n) + "\"");
            continue;
        }
        // "Water" and "UI" give 0x10 | 0x20 = 0x30; a repeated name sets the same bit again.
        mask |= layerBit(layer);
    }
    return mask;
}

}  // namespace rot
