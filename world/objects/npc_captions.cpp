/*
 * Gives NPC visuals their text lines and writes the captions into them. It works in two stages:
 * addNpcParts picks a component by template name and creates its text meshes, and the component's
 * start later fills them in the stored language. The handles must therefore be set before start
 * runs, since start writes once and skips an empty one.
 */
#include "world/objects/npc_captions.h"

#include <string>

#include "game/captions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "world/objects/shop_house.h"

namespace rot::world {

void writeNpcCaptions(const Component& owner, std::initializer_list<NpcCaption> captions) {
    const auto* settings = owner.engine().service<SettingsStore>();
    // A missing settings service counts as an empty setting, so the captions are still written.
    const game::Language language =
        game::languageOf(settings ? settings->getString("lang") : std::string());
    for (const NpcCaption& c : captions)
        if (TextMesh* text = c.text.get()) text->text = game::byLanguage(language, c.en, c.ru);
}

void BigHouse::start() {
    writeNpcCaptions(*this, {{shopText, "NII", "НИИ"}, {shopkeeperText, "Scientist", "Учёный"}});
}

void NpcTitle::start() {
    // The two texts are kept as bare pointers, so a derived class must pass strings that live as
    // long as the component, such as literals.
    writeNpcCaptions(*this, {{title, en_, ru_}});
}

namespace {

// A caption line at `y` over the visual's centre, just in front of it.
Handle<TextMesh> captionLine(GameObject& visual, std::string_view name, float y) {
    // The line is a child of the visual, so `y` is measured from its centre and the text moves
    // with it.
    GameObject& line = visual.engine().create(std::string(name), &visual);
    line.setLocalPosition({0, y, -0.02f});
    auto& text = line.add<TextMesh>();
    text.characterSize = 0.012f;
    text.fontSize = 32;
    text.color = Color::rgba8(255, 244, 214);
    // Our own captions; no markup in them.
    text.richText = false;
    return Handle<TextMesh>(&text);
}

template <class Title>
void addTitle(GameObject& visual) {
    visual.add<Title>().title = captionLine(visual, "title", 0.7f);
}

// The two lines of a house: its name over the roof, its keeper's under the door.
template <class House>
House& addHouseLines(GameObject& visual) {
    // Works for any component with shopText and shopkeeperText members, which is how the shop and
    // the institute share it.
    auto& house = visual.add<House>();
    house.shopText = captionLine(visual, "shopText", 1.85f);
    house.shopkeeperText = captionLine(visual, "shopkeeperText", -1.85f);
    return house;
}

}  // namespace

void addNpcParts(GameObject& visual, std::string_view name) {
    if (name == "ShopHouse") {
        ShopHouse& shop = addHouseLines<ShopHouse>(visual);
        GameObject& mark = visual.engine().create("mark", &visual);
        // Its z of -0.03 puts the mark in front of the caption lines, which lie at -0.02.
        mark.setLocalPosition({1.25f, 1.5f, -0.03f});
        auto& sprite = mark.add<SpriteRenderer>();
        sprite.sprite = "npcQuestMark";
        sprite.size = {1.1f, 1.1f};
        shop.mark = mark.handle();
    } else if (name == "BigHouse") {
        addHouseLines<BigHouse>(visual);
    } else if (name == "Informant") {
        addTitle<informator>(visual);
    } else if (name == "Adviser") {
        addTitle<sovet>(visual);
    } else if (name == "Traveler") {
        addTitle<traveler>(visual);
    } else if (name == "Warekeeper") {
        addTitle<warekeeper>(visual);
    }
}

}  // namespace rot::world
