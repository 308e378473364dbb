/*
 * Decodes UTF-8 one code point at a time, and cuts text to a number of code points on top of that.
 * Each call moves pos forward by at least one byte, so loops over malformed text end.
 */
#include "platform/render/utf8.h"

namespace rot::gfx {

// E2 82 AC starts with cp 2, becomes 0x82 and then 0x20AC.
char32_t decodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        // min is the smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacementChar;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

// Bad bytes are re-encoded as U+FFFD, so the result can be longer in bytes than the input.
std::string utf8Prefix(std::string_view text, size_t count) {
    std::string out;
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < text.size(); ++n) appendUtf8(out, decodeUtf8(text, pos));
    return out;
}

}  // namespace rot::gfx
