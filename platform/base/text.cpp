/*
 * Measures, checks, encodes and escapes UTF-8 text, mostly by walking it one code point at a time.
 * decodeOne is the shared core: the loops advance by the length it reports, which is at least 1,
 * so they end on malformed input too. appendUtf8 goes the other way, from code point to bytes.
 * replaceAll and hexDigitValue work on plain bytes, and no function keeps state between calls.
 */
#include "platform/base/text.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace rot {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t cp;
    size_t length;  // bytes consumed, >= 1
    // Tells a broken sequence from a real U+FFFD in the text, as both have the same cp.
    bool valid = true;
};

// Decodes one code point at s[i]; an invalid sequence yields U+FFFD and consumes its maximal
// valid prefix (at least one byte).
Decoded decodeOne(std::string_view s, size_t i) {
    // i must be below s.size(); the callers' loop conditions see to that.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    size_t need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // A second byte below 0xA0 would make an overlong form of a value under U+0800.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        // Likewise, a second byte below 0x90 would encode a value under U+10000; after 0xF4, one
        // above 0x8F would pass U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {kReplacement, 1, false};
    }
    size_t n = 1;
    for (size_t k = 0; k < need; ++k) {
        // n counts the bytes accepted so far, so a failure leaves the offending byte to be decoded
        // afresh: E2 82 41 gives one U+FFFD of length 2, then 'A'.
        if (i + n >= s.size()) return {kReplacement, n, false};
        const auto b = static_cast<unsigned char>(s[i + n]);
        const unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
        if (b < l || b > h) return {kReplacement, n, false};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++n;
    }
    return {cp, n};
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six bits 0x29.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        Decoded d = decodeOne(utf8, i);
        // Code points from U+10000 on take a surrogate pair in UTF-16; a replacement for broken
        // bytes counts 1.
        units += d.cp >= 0x10000 ? 2 : 1;
        i += d.length;
    }
    return units;
}

size_t codePointCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size();) {
        i += decodeOne(utf8, i).length;
        ++count;
    }
    return count;
}

std::string percentEncodeUtf8(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Enough for valid text. A stray invalid byte grows to "%EF%BF%BD", nine characters, so the
    // string may still have to reallocate.
    out.reserve(utf8.size() * 3);
    std::string bytes;
    for (size_t i = 0; i < utf8.size();) {
        Decoded d = decodeOne(utf8, i);
        i += d.length;
        bytes.clear();
        // Encoding d.cp again, instead of copying the input bytes, is what turns invalid input
        // into U+FFFD.
        appendUtf8(bytes, d.cp);
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                    (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                    c == '~';
            if (unreserved) {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0x0F]);
            }
        }
    }
    return out;
}

std::string toValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded d = decodeOne(text, i);
        if (d.valid)
            out.append(text.substr(i, d.length));
        else
            appendUtf8(out, kReplacement);
        i += d.length;
    }
    return out;
}

std::string utf8Suffix(std::string_view utf8, size_t count) {
    if (count == 0) return {};
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8.size(); i += decodeOne(utf8, i).length) starts.push_back(i);
    if (starts.size() <= count) return std::string(utf8);
    // For "aéb" and a count of 2, starts is 0, 1, 3; the cut falls at starts[1], which leaves
    // "éb".
    return std::string(utf8.substr(starts[starts.size() - count]));
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // Runs of ASCII, eight bytes at a time.
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            // memcpy because the text need not be aligned for a 64-bit read.
            std::memcpy(&word, text.data() + i, sizeof word);
            // A set top bit marks a non-ASCII byte. The mask is the same for each byte, so byte
            // order does not matter; a mixed word falls through to decodeOne, one code point at a
            // time.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const Decoded d = decodeOne(text, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

std::string escapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded d = decodeOne(text, i);
        // Tested first: an invalid sequence carries U+FFFD as its code point, and the last branch
        // would copy its raw bytes through.
        if (!d.valid) {
            for (size_t k = 0; k < d.length; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        } else if (d.cp == '\n') {
            out += "\\n";
        } else if (d.cp == '\r') {
            out += "\\r";
        } else if (d.cp == '\t') {
            out += "\\t";
        } else if (d.cp < 0x20 || d.cp == 0x7F) {
            out += "\\x";
            out += kHex[d.cp >> 4];
            out += kHex[d.cp & 15];
        } else if (d.cp >= 0x80 && d.cp <= 0x9F) {
            // C1 controls (a terminal may read U+009B as an escape sequence).
            out += "\\u00";
            out += kHex[d.cp >> 4];
            out += kHex[d.cp & 15];
        } else {
            out.append(text.substr(i, d.length));
        }
        i += d.length;
    }
    return out;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out.append(to);
        // The search goes on in the source text behind the match, so inserted text is never
        // searched again.
        pos = hit + from.size();
    }
    // from is not empty, so a match would have moved pos past 0; zero means there was none and s
    // can be returned whole.
    if (pos == 0) return s;
    out.append(s, pos, std::string::npos);
    return out;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace rot
