// The texts of the quest and tutorial dialogs: localized pairs, the server's "<br>" line breaks,
// the 32-column wrapping of a character's quest text and the typewriter that shows a text one
// character at a time.
//
// Lengths and typing positions count UTF-16 units, as the server counts them. A character outside
// the BMP is typed whole, in one tick, and moves the position by 2, so a typed text never holds
// half a character. Pure functions; the typewriter keeps only its text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/captions.h"
#include "platform/base/json.h"

namespace rot::activities {

// The text of a {"EN": text, "RU": text} pair in `language`; nullopt with a log line naming
// `what` when the pair is no object or lacks that text.
std::optional<std::string> localizedText(const Json& pair, game::Language language,
                                         std::string_view what);

// Every "<br>" as "\r\n".
std::string withLineBreaks(std::string_view text);

// The quest text wrapped at 32 columns: words joined by one blank each, "|" where a line breaks.
std::string wrapQuestText(std::string_view text);

// A text split into the characters the typewriter appends.
class TypedText {
  public:
    TypedText() = default;
    explicit TypedText(std::string_view utf8);

    // In UTF-16 units.
    int length() const { return length_; }
    // The character that starts at `index` and how many units it takes; nullopt when no
    // character starts there (out of range, or the second half of a pair).
    struct Character {
        std::string utf8;
        int units;
    };
    std::optional<Character> at(int index) const;
    const std::string& text() const { return text_; }

  private:
    struct Entry {
        int index;  // first UTF-16 unit
        int units;
        size_t byte, bytes;
    };
    std::string text_;
    std::vector<Entry> chars_;
    int length_ = 0;
};

}  // namespace rot::activities
