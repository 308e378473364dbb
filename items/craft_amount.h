// The amount typed into the craft panel's field, read as the Create and Take buttons read it.
#pragma once

#include <optional>
#include <string_view>

namespace rot::items {

// The largest amount one request may ask for.
inline constexpr int kMaxCraftAmount = 99;

// The amount a create or take sends: an empty text, or a whole number outside 1..99, gives 1; a
// whole number 2..99 gives itself (the request then asks for a confirmation). nullopt for a text
// that is no whole number ("abc", "2.5"): the button does nothing. Blanks around the number and a
// sign are allowed; a number too long for any integer is still a whole number (outside the range).
std::optional<int> craftAmountOf(std::string_view text);

}  // namespace rot::items
