// UTF-8 decoding that never fails: a bad byte reads as U+FFFD and decoding moves on by one byte.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace rot::gfx {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at text[pos] and advances pos past it. pos must be < size.
// Overlong forms, surrogates and values past U+10FFFF read as U+FFFD (one byte consumed).
char32_t decodeUtf8(std::string_view text, size_t& pos);

// Appending a code point: rot::appendUtf8 (platform/base/text.h).
using rot::appendUtf8;

// The first `count` code points of a text (all of it when shorter), as UTF-8.
std::string utf8Prefix(std::string_view text, size_t count);

}  // namespace rot::gfx
