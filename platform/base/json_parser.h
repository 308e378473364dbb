// Reading the arguments of an event message without building the list that carries them.
// parseJson (platform/base/json.h) is the reader of every other JSON text; both share one parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot {

// `["name", first, ...]` taken apart.
struct NamedList {
    // As parseJson reports it; the fields below are only set when this is None.
    JsonError error = JsonError::None;
    // The text is a list whose first element is a string.
    bool named = false;
    std::string name;
    // The second element, when there is one; later elements are checked, then dropped.
    std::optional<Json> first;
};

// Never throws. The depth limit and every rule of parseJson apply to the whole text.
NamedList parseNamedList(std::string_view text);

}  // namespace rot
