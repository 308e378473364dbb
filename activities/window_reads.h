// How the activity windows read their events and switch their parts: one rule each, so the
// characters, contracts and laboratory windows agree on what a bad value does.
//
// Every reader takes the window's log prefix. A key that is absent reads as nothing; a key that is
// present with the wrong type also reads as nothing, with one log line, and the caller draws the
// rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The text under `key`; "" when absent or not a text.
std::string textIn(const Json& d, std::string_view key, std::string_view where);
// The number under `key` read as a 32-bit float and truncated (saturating).
std::optional<int> wholeIn(const Json& d, std::string_view key, std::string_view where);
// The same as a decimal text; "" when there is no number.
std::string wholeText(const Json& d, std::string_view key, std::string_view where);
// The number under `key` as a 32-bit float.
std::optional<float> floatIn(const Json& d, std::string_view key, std::string_view where);
// The list or object under `key`; nullptr when absent or of another type.
const Json* listIn(const Json& d, std::string_view key, std::string_view where);
const Json* objectIn(const Json& d, std::string_view key, std::string_view where);
// One log line for an event or entry that is not an object.
bool isObjectOrLog(const Json& d, std::string_view what, std::string_view where);

// Sets the horizontal scale of a bar's fill (vertical and depth scale 1). A value that is not
// finite, or beyond any width the screen can show, is held at the nearest drawable one.
void setFillScale(const ObjectHandle& fill, float fraction);
// a / b for a bar; 0 when b is 0 or the quotient is not a number.
float barFraction(float a, float b);
// Destroys every child of `holder` but those named `keep` (none when empty).
void clearChildren(const ObjectHandle& holder, std::string_view keep = {});

}  // namespace rot::activities
