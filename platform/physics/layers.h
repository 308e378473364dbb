// Layers by name and layer masks.
//
// An object's layer is 0..31; a mask has bit n set for layer n. The names live in one table
// (layers.cpp); add a row there to name a new layer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rot {

// A mask with every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The layer with this name (exact, case-sensitive), or -1 when no layer has it.
int layerFromName(std::string_view name);

// The name of layer n, or "" for an unnamed or out-of-range layer.
std::string_view layerName(int layer);

// The mask of the named layers. An unknown name adds nothing and logs a warning.
uint32_t layerMask(std::initializer_list<std::string_view> names);

// The mask of a single layer; 0 for a layer outside 0..31.
constexpr uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

}  // namespace rot
