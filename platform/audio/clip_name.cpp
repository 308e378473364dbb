/*
 * Decides whether a string may serve as a clip name.
 */
#include "platform/audio/clip_name.h"

namespace rot {

bool isSafeClipName(std::string_view name) {
    if (name.empty() || name.size() > kMaxClipNameLength) return false;
    // The explicit length 3 keeps the NUL in the searched set.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

}  // namespace rot
