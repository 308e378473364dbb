// UTF-8 text helpers. Invalid UTF-8 is read as U+FFFD per maximal invalid subsequence (the
// Unicode recommendation), so lengths match what a UTF-16 text decoded from the same bytes holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rot {

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// The number of UTF-16 code units the text takes (characters outside the BMP count 2).
size_t utf16Length(std::string_view utf8);

// The number of Unicode code points (what a user counts as characters, roughly).
size_t codePointCount(std::string_view utf8);

// Percent-encoding of the UTF-8 bytes for a URL component: A-Z a-z 0-9 - . _ ~ kept, everything
// else as %XX with upper-case hex; a space is "%20". Invalid UTF-8 is encoded as U+FFFD.
std::string percentEncodeUtf8(std::string_view utf8);

// The text with every invalid sequence replaced by U+FFFD, as a UTF-16 decoder would read it.
std::string toValidUtf8(std::string_view text);

// The last `count` code points of a text (all of it when shorter).
std::string utf8Suffix(std::string_view utf8, size_t count);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates, values past U+10FFFF
// or cut sequences).
bool isValidUtf8(std::string_view text);

// The text made safe for a log line or a terminal: control characters (C0, DEL and C1) are written
// as \n, \r, \t, \xHH or \u00HH, and bytes that are not valid UTF-8 as \xHH; everything else stays
// as it is.
std::string escapeControls(std::string_view text);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int hexDigitValue(char c);

// Replaces every occurrence of `from` (scanning left to right, not overlapping) with `to`.
// An empty `from` leaves the text unchanged.
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

}  // namespace rot
