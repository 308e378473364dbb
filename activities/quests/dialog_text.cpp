/*
 * Prepares dialog texts for showing and typing. localizedText picks the language, withLineBreaks
 * gives the form that is shown whole, and wrapQuestText gives the form with "|" marks that is
 * typed. TypedText then hands out a text character by character.
 */
#include "activities/quests/dialog_text.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace rot::activities {

std::optional<std::string> localizedText(const Json& pair, game::Language language,
                                         std::string_view what) {
    const char* key = language == game::Language::English ? "EN" : "RU";
    std::optional<std::string> text = getString(pair, key);
    if (!text)
        log::warningWith([&] {
            return "[quests] " + std::string(what) + ": no text \"" + key + "\" in " +
                   previewJson(pair, 80);
        });
    return text;
}

std::string withLineBreaks(std::string_view text) {
    return replaceAll(std::string(text), "<br>", "\r\n");
}

// Each word counts its UTF-16 units plus one blank. Three words of 10 units bring the count to 11,
// 22 and 33; 33 is over 32, so "|" goes before the third word and the count restarts at 11.
std::string wrapQuestText(std::string_view text) {
    constexpr size_t kColumns = 32;
    // The blanks make the break a word of its own even between touching words: "a<br>b" becomes "a
    // _ b" and comes out as "a |b ".
    const std::string words = replaceAll(std::string(text), "<br>", " _ ");
    std::string out;
    size_t c = 0;
    size_t start = 0;
    while (start <= words.size()) {
        size_t end = words.find(' ', start);
        if (end == std::string::npos) end = words.size();
        const std::string_view w(words.data() + start, end - start);
        if (w == "_") {
            out += '|';
            c = 0;
        } else {
            const size_t len = utf16Length(w) + 1;
            c += len;
            if (c > kColumns) {
                out += '|';
                c = len;
            }
            out.append(w);
            out += ' ';
        }
        start = end + 1;
    }
    return out;
}

TypedText::TypedText(std::string_view utf8) : text_(toValidUtf8(utf8)) {
    size_t byte = 0;
    while (byte < text_.size()) {
        const auto lead = static_cast<unsigned char>(text_[byte]);
        // The lead byte alone gives the length, which works only because text_ was made valid
        // UTF-8 first. For "a", a 4-byte emoji and "b" the indexes are 0, 1 and 3 and the length
        // is 4.
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int units = bytes == 4 ? 2 : 1;
        chars_.push_back({length_, units, byte, bytes});
        length_ += units;
        byte += bytes;
    }
}

std::optional<TypedText::Character> TypedText::at(int index) const {
    // The binary search needs ascending indexes; the constructor gives them because length_ grows
    // with each entry.
    auto it = std::lower_bound(chars_.begin(), chars_.end(), index,
                               [](const Entry& e, int i) { return e.index < i; });
    if (it == chars_.end() || it->index != index) return std::nullopt;
    return Character{text_.substr(it->byte, it->bytes), it->units};
}

}  // namespace rot::activities
