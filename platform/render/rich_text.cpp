/*
 * Turns marked-up label text into runs of one style each, and wraps text that must show as
 * written. The parser goes through the bytes from left to right and collects plain text in a
 * pending buffer; a tag that changes the style first flushes that buffer under the style in force.
 * What isn't recognised as a tag goes into the buffer like other text, so there is no error path.
 * Colours and sizes nest on stacks, bold and italic on counters.
 */
#include "platform/render/rich_text.h"

#include <array>
#include <cctype>

#include "platform/base/text.h"

namespace rot::gfx {

namespace {

// Longest tag body looked at; a '>' farther away makes the '<' plain text.
constexpr size_t kMaxTagLength = 64;

constexpr std::string_view kNoParseEnd = "</noparse>";

// The cast keeps bytes of 0x80 and up, as in UTF-8 letters, from reaching std::tolower as negative
// values, which is undefined behaviour.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Strips one pair of matching quotes, single or double. A value quoted on one side, or with two
// different quotes, comes back unchanged.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct NamedColor {
    std::string_view name;
    uint8_t r, g, b;
};

constexpr std::array<NamedColor, 14> kNamedColors{{
    {"red", 255, 0, 0},
    {"green", 0, 128, 0},
    {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},
    {"orange", 255, 165, 0},
    {"white", 255, 255, 255},
    {"black", 0, 0, 0},
    {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},
    {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},
    {"purple", 128, 0, 128},
    {"brown", 165, 42, 42},
    {"lime", 0, 255, 0},
}};

// Takes one to four decimal digits after unquoting; the length limit also keeps n from
// overflowing. Zero and signs are refused, while 9999 passes and is left to clampFontSize().
std::optional<int> parseSize(std::string_view v) {
    v = unquote(v);
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1) return std::nullopt;
    return clampFontSize(n);
}

class Parser {
  public:
    explicit Parser(RichStyle base) : base_(base) {}

    std::vector<TextRun> run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (literal_) {
                i = takeLiteral(text, i);
                continue;
            }
            // tryTag() moves i itself on success. On failure just the '<' becomes text and the
            // scan goes on at the next byte, so of two '<' in a row the second can still open a
            // tag.
            if (text[i] == '<' && tryTag(text, i)) continue;
            pending_.push_back(text[i]);
            ++i;
        }
        flush();
        return std::move(runs_);
    }

  private:
    // The innermost open colour and size replace those of the base. Bold and italic set in the
    // base can't be switched off by a tag, because the counters only add to them.
    RichStyle current() const {
        RichStyle s = base_;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        s.size = clampFontSize(s.size);
        s.bold = base_.bold || bold_ > 0;
        s.italic = base_.italic || italic_ > 0;
        return s;
    }

    void flush() {
        if (pending_.empty()) return;
        const RichStyle s = current();
        // Merging hides tags that changed nothing: an empty bold pair between "a" and "c" still
        // gives the single run "ac".
        if (!runs_.empty() && runs_.back().style == s)
            runs_.back().text += pending_;
        else
            runs_.push_back({std::move(pending_), s});
        // A moved-from string holds an unspecified value, so it must be cleared before it collects
        // text again.
        pending_.clear();
    }

    // Reads a tag at text[i] ('<'); on success applies it, moves i past it and returns true.
    bool tryTag(std::string_view text, size_t& i) {
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos || close - i - 1 > kMaxTagLength) return false;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        if (body.find('<') != std::string_view::npos) return false;
        if (!apply(body)) return false;
        i = close + 1;
        return true;
    }

    // Inside <noparse>: everything up to the next </noparse> (any case) is text.
    size_t takeLiteral(std::string_view text, size_t i) {
        size_t end = i;
        while (end < text.size() && !startsWithIgnoreCase(text.substr(end), kNoParseEnd)) ++end;
        pending_.append(text.substr(i, end - i));
        // Without a closing tag the rest of the text is literal, and returning its end stops the
        // loop in run().
        if (end == text.size()) return end;
        literal_ = false;
        return end + kNoParseEnd.size();
    }

    // Returns false to leave the tag in the text, as for a closing tag whose counter is 0 or whose
    // stack is empty. Switching to literal text needs no flush because the style stays the same.
    bool apply(std::string_view body) {
        if (equalsIgnoreCase(body, "noparse")) {
            literal_ = true;
            return true;
        }
        if (equalsIgnoreCase(body, "b")) return change([&] { ++bold_; });
        if (equalsIgnoreCase(body, "i")) return change([&] { ++italic_; });
        if (equalsIgnoreCase(body, "/b")) return bold_ > 0 && change([&] { --bold_; });
        if (equalsIgnoreCase(body, "/i")) return italic_ > 0 && change([&] { --italic_; });
        if (equalsIgnoreCase(body, "/color"))
            return !colors_.empty() && change([&] { colors_.pop_back(); });
        if (equalsIgnoreCase(body, "/size"))
            return !sizes_.empty() && change([&] { sizes_.pop_back(); });
        if (startsWithIgnoreCase(body, "color=")) {
            const auto color = parseColorValue(body.substr(6));
            return color && change([&] { colors_.push_back(*color); });
        }
        if (startsWithIgnoreCase(body, "size=")) {
            const auto size = parseSize(body.substr(5));
            return size && change([&] { sizes_.push_back(*size); });
        }
        return false;
    }

    template <typename F>
    bool change(F&& f) {
        // Must come before f(): otherwise the text ahead of a bold tag would turn bold too.
        flush();
        f();
        return true;
    }

    RichStyle base_;
    std::vector<Color> colors_;
    std::vector<int> sizes_;
    int bold_ = 0;
    int italic_ = 0;
    bool literal_ = false;
    std::string pending_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parseColorValue(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque and is replaced when eight digits are given: #FF8000 yields 255,
        // 128, 0 and 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size() / 2; ++k) {
            const int hi = hexDigitValue(hex[2 * k]), lo = hexDigitValue(hex[2 * k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color::fromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& c : kNamedColors)
        if (equalsIgnoreCase(value, c.name)) return Color::fromRgba8(c.r, c.g, c.b);
    return std::nullopt;
}

// A closing noparse tag inside the text would end the literal part early, so it is cut in two.
// Both pieces are literal when parsed and no style change lies between them, so they rejoin in one
// run.
std::string literalRichText(std::string_view text) {
    std::string out = "<noparse>";
    size_t i = 0;
    while (i < text.size()) {
        if (startsWithIgnoreCase(text.substr(i), kNoParseEnd)) {
            // Ends the literal run after the '<', so the rest of the tag is text of the next run.
            out += "<</noparse><noparse>";
            ++i;
            continue;
        }
        out.push_back(text[i]);
        ++i;
    }
    out += "</noparse>";
    return out;
}

std::vector<TextRun> parseRichText(std::string_view utf8, RichStyle base) {
    base.size = clampFontSize(base.size);
    return Parser(base).run(utf8);
}

}  // namespace rot::gfx
