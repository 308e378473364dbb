/*
 * Picks the language and writes a table of captions into the labels under a root object. Each
 * entry is handled by itself, so one that fails does not stop those after it.
 */
#include "game/captions.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"

namespace rot::game {

Language languageOf(std::string_view setting) {
    // The match is exact: "en" or an empty setting gives Russian.
    return setting == "EN" ? Language::English : Language::Russian;
}

void applyCaptions(GameObject& root, std::span<const Caption> captions, Language language) {
    for (const Caption& caption : captions) {
        const char* text = caption.in(language);
        if (!text) continue;
        GameObject* target = root.findDeep(caption.element);
        ui::Label* label = nullptr;
        if (target) {
            label = target->get<ui::Label>();
            // The object's own label wins over a child's, so an entry may name either the text or
            // the object around it.
            if (!label) label = target->getInChildren<ui::Label>(true);
        }
        if (!label) {
            log::warning("[captions] no label \"" + std::string(caption.element) + "\" under \"" +
                         root.name() + "\"");
            continue;
        }
        label->setText(text);
    }
}

}  // namespace rot::game
