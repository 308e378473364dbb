/*
 * Registers two builders, each of which creates a root object with its effect component and the
 * part that draws it, then links the two. A built effect is not armed yet: that takes setHp or
 * setEmote.
 */
#include "world/effects/effect_templates.h"

#include <string>

#include "platform/core/engine.h"
#include "world/effects/emotes.h"
#include "world/effects/hp_deal.h"

namespace rot::world {

void registerEffectTemplates(Engine& engine) {
    engine.registerTemplate(std::string(kHpDealTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create("hpObject");
        hpDeal& deal = root.add<hpDeal>();
        GameObject& text = e.create("hp", &root);
        TextMesh& t = text.add<TextMesh>();
        t.characterSize = 0.012f;
        t.fontSize = 32;
        // Server text: drawn as it stands, never as markup.
        t.richText = false;
        // setHp and the fade reach the text only through this handle, and skip it while the handle
        // is empty.
        deal.hp = &t;
        return root;
    });
    engine.registerTemplate("emoteObject", [](Engine& e) -> GameObject& {
        GameObject& root = e.create("emoteObject");
        emotes& bubble = root.add<emotes>();
        SpriteRenderer& picture = root.add<SpriteRenderer>();
        picture.size = {0.5f, 0.5f};
        bubble.emoteRender = &picture;
        return root;
    });
}

}  // namespace rot::world
