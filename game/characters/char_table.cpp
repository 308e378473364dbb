/*
 * Answers lookups by character id from the constant tables and registers the templates that build
 * the models. The id lookups share charRow() as their range check, so an id from the server never
 * indexes an array unchecked. The templates are registered as functions that call buildModel()
 * with a name and a picture.
 */
#include "game/characters/char_table.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {

// A model fills its holder; the figure keeps the avatar's proportions.
GameObject& buildModel(Engine& e, std::string_view name, std::string_view picture) {
    GameObject& root = e.create(std::string(name));
    root.rect().stretch();
    ui::Image& body = ui::image(root, "body", std::string(picture), ui::fill());
    body.preserveAspect = true;
    body.raycastTarget = false;
    return root;
}

}  // namespace

const CharRow* charRow(int64_t id) {
    // Compared as 64-bit before the cast, so a negative or huge id cannot wrap into a valid index.
    if (id < 0 || id >= kCharCount) return nullptr;
    return &charTable[static_cast<size_t>(id)];
}

std::optional<std::string_view> charPrefab(int64_t id) {
    const CharRow* row = charRow(id);
    if (!row) return std::nullopt;
    return row->prefab;
}

std::optional<Rgba8> cardColour(int64_t id) {
    const CharRow* row = charRow(id);
    if (!row) return std::nullopt;
    return row->card;
}

std::string charObjectName(std::string_view prefix, int64_t id) {
    const CharRow* row = charRow(id);
    if (!row) return {};
    return std::string(prefix) + std::string(row->key);
}

std::optional<int> charFromGroupNumber(int64_t n) {
    // Group numbers 1..8 give ids 0..7; 0 and 9 give nullopt.
    if (n < 1 || n > kCharCount) return std::nullopt;
    return static_cast<int>(n - 1);
}

std::string_view characterPartrait(int64_t id) {
    if (!charRow(id)) return {};
    // The portraits are a separate array under the same index, so they must stay in charTable's
    // order.
    return characterPartraits[static_cast<size_t>(id)];
}

void registerCharModels(Engine& engine) {
    for (const CharRow& row : charTable)
        engine.registerTemplate(std::string(row.prefab), [row](Engine& e) -> GameObject& {
            // The function keeps its own copy of the row, whose views point at string literals and
            // so outlive this call.
            return buildModel(e, row.prefab, row.skin);
        });
    for (std::string_view key : kUnselectableCharKeys) {
        const std::string name = "charPrefab" + std::string(key);
        // These two have no skin, so the template's name is also the picture's. The function owns
        // the string, since the local one ends with each pass.
        engine.registerTemplate(
            name, [name](Engine& e) -> GameObject& { return buildModel(e, name, name); });
    }
}

}  // namespace rot::game
