// Clip names: what may name a sound.
//
// Names arrive from the server and become file names under <assets>/sounds/, so anything that
// could leave that folder is refused.
#pragma once

#include <string_view>

namespace rot {

inline constexpr size_t kMaxClipNameLength = 128;

// True for a non-empty name of at most kMaxClipNameLength bytes with no "/", "\", ".." or NUL.
bool isSafeClipName(std::string_view name);

}  // namespace rot
