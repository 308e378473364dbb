/*
 * Turns a lobby record into a decoded player record and hands it to the player control of an
 * avatar built for the menu, with no game running behind it.
 */
#include "world/avatar/menu_preview.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"
#include "world/records/compact_record.h"

namespace rot::world {

void MenuPreview::showRecord(const Json& record) {
    if (!record.is_object()) return;
    DecodedRecord decoded(RecordKind::Player);
    const auto keys = recordKeys(RecordKind::Player);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto it = record.find(std::string(keys[i].name));
        // An absent key leaves its slot as the new record started it, and a value of the wrong
        // type costs only its own key.
        if (it == record.end()) continue;
        if (!setRecordValue(decoded, i, *it))
            log::warning("[preview] the key \"" + std::string(keys[i].name) +
                         "\" of a player view has the wrong type; skipped");
    }
    // This component sits on the root and the player control on a child, hence the search
    // downwards.
    if (auto* pc = gameObject().getInChildren<Player_control3>(true))
        pc->justCreated(decoded, nullptr);
}

void registerMenuPreviewTemplate(Engine& engine) {
    registerAvatarTemplates(engine);
    engine.registerTemplate(std::string(game::kMenuPreviewTemplate), [](Engine& e) -> GameObject& {
        GameObject& avatar = buildAvatar(e, AvatarLook{.isMenuPreview = true});
        avatar.setName("menuPreview");
        avatar.add<MenuPreview>();
        return avatar;
    });
}

}  // namespace rot::world
