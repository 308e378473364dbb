// Captions in the player's two languages, from one mechanism: each window keeps a table of
// {element, English, Russian} and applyCaptions() writes the ones of the current language.
//
// The language is read from the setting "lang" at each use ("EN" is English, anything else
// Russian); the caller passes what it read. A null text keeps the element's own text in that
// language. An element that is missing, or holds no label itself or among its children, is
// reported once per table entry and skipped.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rot {
class GameObject;
}

namespace rot::game {

enum class Language : uint8_t { English, Russian };

// The language a stored "lang" value stands for.
Language languageOf(std::string_view setting);

inline const char* byLanguage(Language language, const char* en, const char* ru) {
    return language == Language::English ? en : ru;
}

struct Caption {
    std::string_view element;  // the object's name, found anywhere under the root
    const char* en;            // nullptr keeps the object's own text
    const char* ru;

    const char* in(Language language) const { return byLanguage(language, en, ru); }
};

// Sets the text of every caption that has one in `language`.
void applyCaptions(GameObject& root, std::span<const Caption> captions, Language language);

}  // namespace rot::game
