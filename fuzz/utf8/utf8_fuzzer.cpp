// The UTF-8 helpers on arbitrary bytes: server texts are not always valid UTF-8.
//
// Checked: the drawing decoder moves 1..4 bytes a step and yields scalar values only, and what it
// yields encodes to valid UTF-8; on valid input both decoders, the counts, the prefix and the
// percent-encoding give the text back exactly; on any input the percent-encoding holds only
// unreserved characters and %XX, and decodes to valid UTF-8 with the same code point and UTF-16
// counts; a prefix is valid and as long as asked; appending any 32-bit value gives that code
// point or U+FFFD; replacing a text by itself changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/base/text.h"
#include "platform/render/utf8.h"

namespace {

using rot::gfx::decodeUtf8;
using rot::gfx::kReplacementChar;

bool isScalar(char32_t cp) {
    return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

std::vector<char32_t> decodeAll(std::string_view s) {
    std::vector<char32_t> cps;
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        cps.push_back(decodeUtf8(s, pos));
        ROT_FUZZ_CHECK(pos > at && pos - at <= 4 && pos <= s.size(), s);
        ROT_FUZZ_CHECK(isScalar(cps.back()), s);
    }
    return cps;
}

std::string encodeAll(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) rot::appendUtf8(out, cp);
    return out;
}

// Valid UTF-8 decodes and encodes back to itself.
bool isValid(std::string_view s) {
    return encodeAll(decodeAll(s)) == s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is not what the encoder writes
}

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentDecode(std::string_view p) {
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        if (isUnreserved(p[i])) {
            out.push_back(p[i]);
            continue;
        }
        ROT_FUZZ_CHECK(p[i] == '%' && i + 2 < p.size(), p);
        const int hi = hexValue(p[i + 1]), lo = hexValue(p[i + 2]);
        ROT_FUZZ_CHECK(hi >= 0 && lo >= 0, p);
        const char byte = static_cast<char>(hi * 16 + lo);
        ROT_FUZZ_CHECK(!isUnreserved(byte), p);  // those are written as themselves
        out.push_back(byte);
        i += 2;
    }
    return out;
}

size_t utf16Units(const std::vector<char32_t>& cps) {
    size_t n = 0;
    for (char32_t cp : cps) n += cp >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = rot::fuzz::asText(data, size);
    const std::vector<char32_t> cps = decodeAll(text);
    const std::string reencoded = encodeAll(cps);
    ROT_FUZZ_CHECK(isValid(reencoded), text);

    const size_t count = rot::codePointCount(text);
    const size_t units = rot::utf16Length(text);
    ROT_FUZZ_CHECK(count <= cps.size() && count <= text.size(), text);
    ROT_FUZZ_CHECK(units >= count && units <= text.size(), text);

    const std::string encoded = rot::percentEncodeUtf8(text);
    const std::string decoded = percentDecode(encoded);
    ROT_FUZZ_CHECK(isValid(decoded), encoded);
    ROT_FUZZ_CHECK(rot::codePointCount(decoded) == count, encoded);
    ROT_FUZZ_CHECK(rot::utf16Length(decoded) == units, encoded);

    if (reencoded == text) {
        ROT_FUZZ_CHECK(count == cps.size() && units == utf16Units(cps), text);
        ROT_FUZZ_CHECK(decoded == text, text);
        ROT_FUZZ_CHECK(rot::gfx::utf8Prefix(text, cps.size()) == text, text);
    }

    const size_t asked = size > 0 ? data[0] % 32 : 0;
    const std::string prefix = rot::gfx::utf8Prefix(text, asked);
    ROT_FUZZ_CHECK(isValid(prefix), text);
    ROT_FUZZ_CHECK(decodeAll(prefix).size() == std::min(asked, cps.size()), text);
    ROT_FUZZ_CHECK(reencoded.starts_with(prefix), text);

    if (size >= 4) {
        char32_t cp = 0;
        std::memcpy(&cp, data, sizeof cp);
        std::string one;
        rot::appendUtf8(one, cp);
        ROT_FUZZ_CHECK(one.size() >= 1 && one.size() <= 4, text);
        size_t pos = 0;
        ROT_FUZZ_CHECK(decodeUtf8(one, pos) == (isScalar(cp) ? cp : kReplacementChar), text);
        ROT_FUZZ_CHECK(pos == one.size() && rot::codePointCount(one) == 1, text);
    }

    // Split at the first two NUL bytes into text, pattern and replacement.
    const size_t a = text.find('\0');
    if (a != std::string_view::npos) {
        const size_t b = text.find('\0', a + 1);
        const std::string s(text.substr(0, a));
        const std::string_view from =
            text.substr(a + 1, b == std::string_view::npos ? b : b - a - 1);
        const std::string_view to = b == std::string_view::npos ? from : text.substr(b + 1);
        const std::string replaced = rot::replaceAll(s, from, to);
        if (from.empty() || to == from) ROT_FUZZ_CHECK(replaced == s, text);
        if (s.find(from) == std::string::npos) ROT_FUZZ_CHECK(replaced == s, text);
    }
    return 0;
}
